#pragma once
// Sending files by e-mail: the program's own SMTP delivery or an external
// mail program, as the user's e-mail settings say.
#include <functional>
#include <string>
#include <vector>

// file:///path with every backslash turned into a slash.
std::string FileURL(const std::string& Path);

// An external mail program and its arguments (no shell sees them).
struct EksternKommando {
  std::string program;
  std::vector<std::string> args;
};
// The program started for `MailProgramName`: notes, mozilla, thunderbird or
// seamonkey with their compose arguments, else the desktop's xdg-email.
EksternKommando EpostProgramKommando(const std::string& mailProgram, const std::string& To,
                                     const std::string& Subject, const std::string& Body,
                                     const std::string& Attachment);

// The SMTP connection, from section "Smtp" of the per-user settings file.
enum class SmtpKryptering { Ingen = 0, StartTLS = 1, SMTPS = 2 };
struct SmtpOppsett {
  std::string server;
  int port = 25;
  SmtpKryptering kryptering = SmtpKryptering::Ingen;
  bool palogging = false;  // SMTPAuthenticationType >= 1
  std::string bruker, passord;
  bool logg = false;
  bool sjekkSertifikat = true;
  long tidsavbrudd = 30;   // seconds without progress
  std::string fraAdresse, fraNavn;
};
SmtpOppsett LesSmtpOppsett();

struct Epost {
  std::string til;  // addresses separated by commas or semicolons
  std::string emne, tekst, vedlegg;
};

// The addresses of a recipient text ("Navn <a@b>" gives a@b). `feil` names
// the first address that is not one (empty list then).
std::vector<std::string> Mottakere(const std::string& tekst, std::string& feil);

// The whole message as sent (CRLF line ends, MIME, UTF-8 headers encoded).
// False with `feil` set when the attachment cannot be read.
bool LagMelding(const Epost& e, const SmtpOppsett& o, std::string& melding, std::string& feil);

struct SendResultat {
  bool ok = false;
  std::string feil;  // Norwegian
};
// Delivers `e` over SMTP; logs the events when o.logg (never the password).
SendResultat SendSMTP(const Epost& e, const SmtpOppsett& o);

// The mail window's "Send": stores the recipient as LastEmailAddress, sends
// with the stored settings, and tells the user in a "FEIL" box on failure.
bool SendFraVindu(const Epost& e);
// The last recipient (per-user file, standard section).
std::string SisteMottaker();

// The one entry point: an external program or the program's own window
// (installed by the windows; without one nothing is shown).
void SendEpost(const std::string& To, const std::string& Subject, const std::string& Body,
               const std::string& Attachment);
void SetEpostVindu(std::function<void(const Epost&)> vis);

// The main window's commands: the open database, the last object file.
void SendDatabasefil();
void SendObjektfil();
