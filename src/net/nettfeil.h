#pragma once
// Norwegian texts for the network library's failures.
#include <curl/curl.h>

#include <string>

// What went wrong with a transfer to or from `adresse`, for the user.
std::string CurlFeilTekst(CURLcode rc, const std::string& adresse);

// The network library is set up once for the whole program.
void InitNett();
