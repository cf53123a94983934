#pragma once
// The program-wide answer of the check of fiscal documents not authorised: the main window's
// opening, the counters and the invoice form ask it and keep it.

// Which kinds of fiscal document of the period have pending ones.
struct TDocumentosPendentes {
  bool NFe = false;   // NF-e or NFC-e
  bool CTe = false;
  bool MDFe = false;
};
