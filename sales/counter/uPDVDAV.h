#pragma once

// The counter's pre-sale import (F9 and the "[F9] - SELECIONA DAV" button): pre-sales recorded
// earlier are chosen in the pre-sale query and their customer and items copied into the sale in
// progress, which the recording then links to them.

#include <functional>
#include <vector>

class TfrmPDVLogic;

// The pre-sale query the import opens ("CONSULTAS DE DAV"): shows the pre-sales modally and returns
// the ids chosen to be invoiced, in the order of its selection list (empty: none chosen); the
// current pre-sale's id goes to `idDocumento`. Must not throw for a window closed without a choice.
using TConsultaDAVPDV = std::function<std::vector<int>(int& idDocumento)>;

// Imports the pre-sales chosen in `consulta` into the sale of `logic`: an empty sale starts anew
// first; each id is added to cdsIDBaseada, and its items (those whose product has an NCM row) are
// appended with the following line numbers, the customer of each pre-sale with items becoming the
// sale's, and the sale recomputed. A failure plays the alert sound and shows "#06" with its text;
// the items already added stay. The transactions of the counter's and the main connection are
// committed before and after. Never throws.
void SelecionaDAV(TfrmPDVLogic& logic, const TConsultaDAVPDV& consulta);
