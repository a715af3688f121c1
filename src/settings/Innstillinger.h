#pragma once
// The e-mail, folder, backup, pipe calculation and database settings: which
// control of which dialog holds which key, and how a typed value is stored.
// The dialogs (settings/ui/InnstillingDialog.h) only show these tables.
#include <string>
#include <vector>

enum class InnstillingType {
  Tekst,        // stored as typed
  Mappe,        // a folder, stored as typed (empty: the default folder)
  Boolsk,       // check box stored as a Boolean
  Avkrysning,   // check box stored as the integer 1 or 0
  Passord,      // stored scrambled with EnkelKryptStr, shown unscrambled
  Heltall,      // whole number; a text that is none keeps the stored value
  Desimal,      // a number with point or comma, stored as typed; other text keeps the stored value
  Liste,        // list position, stored as an integer
  Valg,         // one of two radio buttons: the key holds whether this one is chosen
  Program,      // text with suggestions (the e-mail program)
};

struct InnstillingFelt {
  const char* side;      // page caption, "" for a dialog without pages
  const char* kontroll;  // the control's name
  const char* tekst;     // its caption or label ("" for none)
  const char* seksjon;   // settings section
  const char* nokkel;    // settings key
  InnstillingType type;
  const std::vector<std::string>* valg = nullptr;  // a list's choices (Liste)
};

struct InnstillingDialog {
  const char* klasse;    // window class, also the dialog's object name
  const char* tittel;    // caption
  bool brukerfil;        // the keys live in the per-user settings file
  std::vector<InnstillingFelt> felter;
};

extern const InnstillingDialog EpostOppsett;     // TfmSetup, "Epost oppsett"
extern const InnstillingDialog MappeOppsett;     // TMappeOppsettForm
extern const InnstillingDialog BackupOppsett;    // TBackupOppsettForm
extern const InnstillingDialog RorOppsett;       // TRorOppsettForm
extern const InnstillingDialog DatabaseOppsett;  // TArbolinkOppsettForm

// The lists of the e-mail dialog.
extern const std::vector<std::string> EpostProgramValg;
extern const std::vector<std::string> SmtpPaloggingValg;
extern const std::vector<std::string> SmtpKrypteringValg;  // SMTPKryptering 0, 1, 2

// The SMTP port used for a stored `SMTPPort` (0 or out of range: the
// standard one, 465 for SMTPS, otherwise 25) and `SMTPKryptering`.
int SmtpPortFor(int lagret, int kryptering);

// What a dialog's controls show, one text per field in table order: the
// text, "1"/"0" for a check box or radio button, the list position.
std::vector<std::string> LesInnstillinger(const InnstillingDialog& d);
// Stores the controls' values (same order) under their keys and writes the
// settings file (for the e-mail dialog the per-user file, readable by the
// user alone).
void SkrivInnstillinger(const InnstillingDialog& d, const std::vector<std::string>& verdier);

// The e-mail dialog's suggestions for empty fields when it is shown: the
// account becomes the login name, the POP server "mail." + the domain, the
// address the account joined to the domain by "@".
void EpostForslag(std::string& konto, std::string& popServer, std::string& epost);

// A server name as typed, with an optional port after a colon
// ("mail.firma.no:995"): `tekst` becomes the name without blanks, and
// `port` the port written when there is a valid one (1..65535).
void ServerOgPort(std::string& tekst, int& port);
