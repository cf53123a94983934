#pragma once
// The layout of Cresol's titles on Bradesco's boleto (bank 237, correspondent 133): the "P" digit
// over the carteira and the nosso número, Bradesco's free field and occurrence tables, its own
// motive texts, the CNAB 400 records (with the message record) and the CNAB
// 400 return. It writes no CNAB 240 details. The Cresol layout derives from it and keeps these
// operations, under its own number and name.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoCresolSCRS : public TREVuBancoClass {
public:
    // The layout of `owner`: "Bradesco" 237-2 for Cresol (133), nosso número 11, agency 5,
    // account 7, carteira 2, digit weights 2 to 7.
    explicit TREVuBancoCresolSCRS(TREVuBanco& owner);

    // Modulo 11 over the carteira and the nosso número: "P" for a remainder of 1, "0" for 0.
    std::string DefineDigitoNossoNumero() override;
    // Bradesco's free field with the agency read as a number in 4 digits ("0000" when it is none).
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The title's nosso número and its digit; a bank-issued title without a number of its own sends
    // zeros and "0".
    void DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero, std::string& ADigito) override;
    // "09/00000000002-P".
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "0101-5/1234567-8": the agency read as a number in 4 digits, the others as stored.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;

    // Return occurrences: Bradesco's (the table of the component's LayoutRemessa first, then the
    // one both share) but for its code 66; unknown codes are toRetornoOutrasOcorrencias, unknown
    // types "02".
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    // The text of motive `CodMotivo` (as the return writes it) under `TipoOcorrencia`; an unlisted
    // motive gives " - Outros Motivos" or, under occurrences without motives, " - Motivos não
    // identificados" after the code.
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, const std::string& CodMotivo) override;

    // The CNAB 400 header, each title's detail followed by its message record when Mensagem has
    // more than one line, and the base trailer. Throw EREVuBoleto naming a field that does not fit.
    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Throws Exception "CNAB 240 não implementado para esse Banco!": nothing is written.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // The CNAB 400 return of this layout's bank: the header's company code (the Convenio), agency
    // and account checked, each detail read into a new title with its motives. With
    // LeCedenteRetorno the beneficiary takes the file's data; a document it refuses stops the read
    // and leaves it as it was. Throws EREVuBoleto.
    void LerRetorno400(TStringList& ARetorno) override;
};
