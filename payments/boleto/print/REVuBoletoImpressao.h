#pragma once
// The print, export and e-mail operations of the boleto component and of one title. They check
// what the operation needs, choose the titles rendered (all, or one by its index) and hand over
// to the linked print component and to the mail sender.

#include "platform/rtl/StringList.h"

#include <iosfwd>
#include <string>
#include <vector>

class TREVuBoleto;
class TREVuMail;
class TREVuTitulo;

// Prints all titles, or only the one at `AIndice` (IndiceImprimirIndividual is restored even when
// printing fails), into `AStream` when given. Throws EREVuBoleto "Nenhum componente "REVuBoletoFC"
// associado", "Banco não definido, impossivel listar boleto" for bank number 0, the
// mandatory-data failures, and the print component's.
void Imprimir(TREVuBoleto& boleto, int AIndice = -1, std::ostream* AStream = nullptr);
// The PDF of all titles, or of the title at `AIndex`; returns the file's name. Throws as
// Imprimir, without the bank check.
std::string GerarPDF(TREVuBoleto& boleto, int AIndex = -1);
// The same PDF written into `AStream`.
void GerarPDF(TREVuBoleto& boleto, int AIndex, std::ostream* AStream);

// The recipients of an address list: split at ";" when it holds one, else at ","; a quoted item
// loses its quotes, blanks and control characters after a separator are skipped, and a trailing
// separator gives an empty item.
std::vector<std::string> SepararEnderecos(const std::string& sPara);

// Sends the boleto PDF (with EnviaPDF; the HTML export otherwise) to `sPara` through `mail`:
// subject sAssunto, HTML body sMensagem when the sender is in HTML mode and, always, its text
// without tags as the plain body; then the CC, extra attachments, BCC and reply-to lines. The
// print component's IndiceImprimirIndividual decides between all titles and one title's own
// file. Throws EREVuBoleto "Componente REVuMail não associado" for a null `mail`, and the
// failures of the export and of the sender.
void EnviarEmail(TREVuBoleto& boleto, TREVuMail* mail, const std::string& sPara, const std::string& sAssunto,
                 const TStringList* sMensagem, bool EnviaPDF, const TStringList* sCC = nullptr,
                 const TStringList* Anexos = nullptr, const TStringList* AReplyTo = nullptr,
                 const TStringList* sBCC = nullptr);

// The same operations for one title alone (its position in ListadeBoletos; a title not in the
// list renders all). Throw EREVuBoleto "Nenhum componente "REVuBoletoFC" associado", "Nenhum
// Título encontrado na Lista de Boletos", and for e-mail "Nenhum componente "REVuMail"
// associado"; EnviarEmail leaves IndiceImprimirIndividual at -1 in every case.
void Imprimir(TREVuTitulo& titulo, std::ostream* AStream = nullptr);
std::string GerarPDF(TREVuTitulo& titulo);
void EnviarEmail(TREVuTitulo& titulo, TREVuMail* mail, const std::string& sPara, const std::string& sAssunto,
                 const TStringList* sMensagem, bool EnviaPDF, const TStringList* sCC = nullptr,
                 const TStringList* Anexos = nullptr, const TStringList* AReplyTo = nullptr,
                 const TStringList* sBCC = nullptr);
