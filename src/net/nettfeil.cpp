/*
 * Turns the network library's result codes into Norwegian messages for the user and sets that
 * library up once per process; transfers need InitNett to have run first, since the library needs
 * its global setup before use.
 */
#include "net/nettfeil.h"

#include <mutex>

std::string CurlFeilTekst(CURLcode rc, const std::string& adresse) {
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST: return "Finner ikke serveren (ukjent vertsnavn) i " + adresse;
    case CURLE_COULDNT_CONNECT: return "Serveren avviste tilkoblingen eller svarer ikke: " + adresse;
    case CURLE_OPERATION_TIMEDOUT: return "Tidsavbrudd: serveren svarte ikke i tide (" + adresse + ")";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return "Forbindelsen ble brutt under overføringen fra " + adresse;
    case CURLE_SEND_ERROR: return "Forbindelsen ble brutt under sending til " + adresse;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return "Ugyldig adresse: " + adresse;
    case CURLE_LOGIN_DENIED: return "Serveren godtok ikke brukernavn eller passord (" + adresse + ")";
    case CURLE_USE_SSL_FAILED: return "Serveren tilbyr ikke kryptert forbindelse (STARTTLS): " + adresse;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return "Kryptert forbindelse mislyktes (sertifikat eller TLS): " + adresse;
    case CURLE_READ_ERROR: return "Kan ikke lese vedlegget";
    // Codes without a case of their own fall back to the library's own description, so the message
    // still names the cause and the address.
    default: break;
  }
  return std::string("Nettverksfeil (") + curl_easy_strerror(rc) + "): " + adresse;
}

void InitNett() {
  // call_once makes repeated or concurrent calls harmless, because the global setup runs exactly
  // once.
  static std::once_flag en;
  std::call_once(en, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
