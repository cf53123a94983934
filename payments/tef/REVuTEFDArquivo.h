#pragma once
// The file exchange with a payment manager, and the records it carries.
//
// Every file holds one record, one field per line:
//
//     NNN-SSS = value
//
// NNN is the field's number and SSS its sequence (000 for a single field, 001 onwards for the lines
// of a list); the value runs to the end of the line. Lines end in CR LF and the text is
// Windows-1252 (a manager writing UTF-8 is read as well). The last line is "999-999 = 0": a file
// without it is still being written and is read again later. Values never hold CR, LF or other
// control characters: the program writes them as blanks, so that no value can add a field.
//
// One exchange, for each request:
//  1. the program writes the request under the temporary name (ArqTemp) and renames it into place
//     (ArqReq), so the manager never reads half a request;
//  2. the manager takes the request away and acknowledges it in the status file (ArqSTS) with the
//     request's 000-000 and 001-000. A request left unacknowledged for the status wait is taken back
//     (deleted when still there): the manager counts as not running;
//  3. CRT and ADM are answered in the response file (ArqResp) with the same 001-000; the program
//     polls for it, letting the screen run between looks, reads it and deletes it;
//  4. an approved transaction is kept by the program (beside the executable, under PathBackup)
//     until its receipts are printed and the manager has acknowledged its confirmation (CNF). An
//     answer found at start-up or before a request, left by a run that ended before confirming it,
//     is taken as pending; the answer to a request the operator gave up waiting for is undone (NCN).
//
// Fields:
//   000-000  operation: ATV (is the manager running?), CRT (card payment), ADM (administrative
//            menu), CNF (confirm a transaction), NCN (undo a transaction not confirmed)
//   001-000  identification of the request, echoed in its status and response
//   002-000  linked document (CRT)
//   003-000  amount in centavos, digits only (CRT, echoed in the answer)
//   004-000  currency: 0 real (CRT)
//   005-000  the program's payment-form index (CRT; the manager ignores it)
//   009-000  result of the answer: "0" approved, any other value refused
//   010-000  network (acquirer) of the transaction
//   011-000  kind of transaction: beginning with "1" credit, with "2" debit
//   012-000  NSU of the transaction
//   013-000  authorisation code
//   027-000  the manager's control code of the transaction, sent back with CNF and NCN
//   030-000  message for the operator
//   132-000  card brand: a code of three characters, then the brand's name ("001VISA")
//   700-000 to 703-000  the program's name, version, software house and the company using it
//   710-000, 711-001...  number of lines, then the lines, of the customer's copy of the receipt
//   712-000, 713-001...  the same for the establishment's copy
//   999-999  end of the record

#include "payments/tef/REVuTEFDTipos.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A TEF failure: a manager kind not usable, an exchange file that cannot be written, a request
// refused before it goes out.
class EREVuTEFD : public Exception {
public:
    using Exception::Exception;
};

// One record of the exchange: the fields by number and sequence.
class TREVuTEFDArquivo {
public:
    // The record of a file's text (any line ending). Lines that are no field are skipped; the first
    // of two equal fields holds.
    static TREVuTEFDArquivo Ler(std::string_view texto);
    // The record of the file at `caminho`, as Ler; an empty record when the file is absent, cannot be
    // read or is larger than 1 MiB.
    static TREVuTEFDArquivo LerArquivo(const std::string& caminho);

    // True when the record ended in 999-999 (the whole file was there).
    bool Completo() const noexcept { return m_completo; }
    bool Vazio() const noexcept { return m_campos.empty(); }

    // The value of a field; "" when absent.
    std::string LeInformacao(int numero, int sequencia = 0) const;
    // Sets a field; control characters of `valor` become blanks. Field 999 is the end mark, which
    // AsString writes by itself.
    void GravaInformacao(int numero, int sequencia, std::string_view valor);
    // The lines of a list: field `numeroQuantidade` gives how many, field `numeroLinhas` holds them
    // with sequences 1 onwards.
    std::vector<std::string> Linhas(int numeroQuantidade, int numeroLinhas) const;
    // Sets a list: its count, then its lines.
    void GravaLinhas(int numeroQuantidade, int numeroLinhas, const std::vector<std::string>& linhas);

    // The record as the exchange writes it (UTF-8 here; the file is written in Windows-1252): the
    // fields in order of number and sequence, then "999-999 = 0", each line ending in CR LF.
    std::string AsString() const;

private:
    std::map<std::pair<int, int>, std::string> m_campos;
    bool m_completo = false;
};

// An answer of a manager, as the component keeps it.
class TREVuTEFDResp {
public:
    TREVuTEFDResp() = default;
    TREVuTEFDResp(TREVuTEFDTipo tipo, TREVuTEFDArquivo conteudo) : Tipo(tipo), Conteudo(std::move(conteudo)) {}

    // The manager that answered.
    TREVuTEFDTipo Tipo = TREVuTEFDTipo::gpNenhum;
    TREVuTEFDArquivo Conteudo;

    // A field of the answer by number and sequence ("" when absent); 132 holds the card brand from
    // its fourth character on.
    std::string LeInformacao(int numero, int sequencia = 0) const { return Conteudo.LeInformacao(numero, sequencia); }

    // The operation answered (000-000) and the request's identification (001-000; 0 when absent).
    std::string Header() const { return LeInformacao(0); }
    long long ID() const;
    bool TransacaoAprovada() const { return LeInformacao(9) == "0"; }
    // A credit transaction (kind beginning with "1"); a debit one begins with "2".
    bool Credito() const;
    bool Debito() const;
    std::string NSU() const { return LeInformacao(12); }
    std::string Rede() const { return LeInformacao(10); }
    std::string CodigoAutorizacao() const { return LeInformacao(13); }
    std::string Finalizacao() const { return LeInformacao(27); }
    std::string TextoEspecialOperador() const { return LeInformacao(30); }
    std::string DocumentoVinculado() const { return LeInformacao(2); }
    std::string IndiceFPG_ECF() const { return LeInformacao(5); }
    // The amount of the transaction (003-000 in centavos; zero when absent or not digits).
    Currency ValorTotal() const;
    // The lines of the customer's and of the establishment's copy of the receipt.
    std::vector<std::string> ImagemComprovante1aVia() const { return Conteudo.Linhas(710, 711); }
    std::vector<std::string> ImagemComprovante2aVia() const { return Conteudo.Linhas(712, 713); }
    // True when the manager waits for a confirmation of it (it was approved and has a control code).
    bool AguardaConfirmacao() const { return TransacaoAprovada() && !Finalizacao().empty(); }
};
