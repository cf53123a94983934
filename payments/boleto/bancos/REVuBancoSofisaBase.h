#pragma once
// What Banco Sofisa's own layout (637) and its layout through Santander (33) write and read alike:
// the CNAB 400 header, the detail around the fields each places itself (CamposBanco), the message
// record of five lines of 69 and the base's trailer; the movement and species codes, the return
// occurrences and rejection reasons; the CNAB 400 return reader; no CNAB 240 either way.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

class TREVuBancoSofisaBase : public TREVuBancoClass {
public:
    // The return occurrence types' two-digit codes. Throws Exception "c240 não implementado!"
    // while the component's layout is CNAB 240, "Código de tipo de ocorrência indeterminado!" for
    // a type outside the table.
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    // The remittance occurrence of a movement code (toRemessaRegistrar for any other).
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The header: the transmission code, 637 "BANCO SOFISA SA" and today (no remittance number).
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    // Throws Exception "Não permitido para o layout deste banco.": nothing is written.
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Appends the detail (MontarDetalhe with the bank's CamposBanco, the key of the first NF-e
    // after 400) and, for a title with a message, its type 2 record of the first five lines.
    // Throws EREVuBoleto naming a number that does not fit; nothing is appended then, and the
    // title is left as it was.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // 400 and 444 for CNAB 400 (the detail carries the key); 240 for CNAB 240.
    std::vector<int> LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const override;
    // A CNAB 240 return is refused before anything of it is read, with the layout's text.
    void ConferirRetorno(const TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;

    // The species of a return's code ("DM" for 1 ... "OU" for 99); null for a code without one.
    static const char* EspecieDoCodigo(int codigo);

    // The total of the titles written since the last header.
    Currency vTotalTitulos;

protected:
    // The base layout of `owner`; `recusaRetorno240` is the text a CNAB 240 return is refused with.
    TREVuBancoSofisaBase(TREVuBanco& owner, std::string recusaRetorno240);

    // What the two layouts write differently in the detail.
    struct TCamposBanco {
        std::string nossoNumero;      // 063-089, 27 characters: the number, its digit and what surrounds them
        std::string codigoCarteira;   // 108
        std::string numeroDocumento;  // 111-120, cut or filled to 10
        std::string banco;            // 140-147, 8 characters
        std::string especie;          // 148-149, right-aligned in 2
        std::string instrucoes;       // 157-160, 4 characters
        std::string dataDesconto;     // 174-179, 6 characters
    };
    // The bank's fields of the detail of `ATitulo`; throws EREVuBoleto naming a number that does
    // not fit.
    virtual TCamposBanco CamposBanco(TREVuTitulo& ATitulo) = 0;
    // What the bank keeps on the title once its records are made; nothing by default.
    virtual void TituloRemetido(TREVuTitulo& ATitulo);

    // How the two layouts read the fields of a return detail they place differently.
    struct TLeitura {
        int tamanhoNossoNumero = 10;                // characters of the nosso número from 63
        int tamanhoNossoNumeroCorrespondente = 13;  // characters of the correspondent's number from 95
        bool aparaSeuNumero = false;                // seu número trimmed
        bool leNumeroArquivo = false;               // the file number at 109-113 of the header
        // The text of a rejection reason (occurrence type, two-character code).
        std::function<std::string(TREVuTipoOcorrencia, const std::string&)> motivo;
    };
    // Reads a CNAB 400 return whose bank the layout has checked: the header's date (95-100, also
    // the date of credit); the first detail's agency (169-172), agency digit (173) and the
    // beneficiary's kind (2-3: "00" and "01" a CPF at 7-17, any other a CNPJ at 4-17), checked by
    // ValidarDadosRetorno and taken by the beneficiary, with the name (47-76), only under
    // LeCedenteRetorno (its account is cleared then). Then a title for each detail: seu número,
    // nosso número, carteira (108), occurrence (109-110) and its reasons (378-385, up to the
    // first "00", only for an occurrence code above 0), dates, amounts and species. Throws
    // EREVuBoleto "Linha N: ..." for a field that holds no amount or date, and what
    // ValidarDadosRetorno throws.
    void LerRetornoSofisa(TStringList& ARetorno, const TLeitura& leitura);

    // The whole days from the due date to `data` as 9(2) when `data` is later, else "00". Throws
    // EREVuBoleto naming `campo` for more than 99 days.
    static std::string DiasAposVencimento(const TREVuTitulo& ATitulo, TDateTime data, const char* campo);
    // The return occurrences: codes, types and the bank's texts (codes 10 and 40 read as the types
    // of 06 and 28, which give their codes back).
    static std::span<const TOcorrenciaRetorno> Ocorrencias();
    // The text of rejection reason `codigo` (two characters, compared exactly) under occurrence
    // `tipo`: the entry of the occurrence's list ("AA Serviço de cobrança inválido");
    // `naoReconhecido` when the list lacks the code; "" for an occurrence without a list.
    static std::string MotivoRejeicao(TREVuTipoOcorrencia tipo, const std::string& codigo, const char* naoReconhecido);

private:
    // The type 1 detail of `ATitulo` with sequence `sequencia`: "1", the beneficiary's kind ("02"
    // or "01") and CNPJ/CPF, its transmission code X(20), seu número X(25), the bank's fields of
    // `banco`, the fine (code, PercentualMulta x 10000 as a percentage or x 100 as a fixed
    // amount, days after the due date), the movement code, due date, amount, acceptance "N",
    // issue date, interest x 100, discount, IOF, rebate, the payer (kind, document, name X(30),
    // address, district, CEP digits, city, state), the guarantor's name (the beneficiary's when
    // none), the protest days after the due date and "0"; then the access key of the first NF-e
    // when the title has one (ChaveNFeAposRegistro).
    std::string MontarDetalhe(TREVuTitulo& ATitulo, const TCamposBanco& banco, int sequencia);

    std::string m_recusaRetorno240;
};
