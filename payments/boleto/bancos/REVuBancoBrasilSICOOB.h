#pragma once
// Banco do Brasil titles exchanged through Sicoob: the boleto carries bank 001 and the nosso
// número of a convênio (the convênio in 10 digits and a 7-digit number), the remittance and
// return files carry Sicoob's 756. The CNAB 240 file is one header, segments P and Q per title
// and one trailer; there is no CNAB 400 file of this layout.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>

class TREVuBancoBrasilSICOOB : public TREVuBancoClass {
public:
    // Bank 001-9 "Banco do Brasil", correspondent 756, nosso número 7, account 8, carteira 2.
    explicit TREVuBancoBrasilSICOOB(TREVuBanco& owner);

    // The beneficiary's Convenio zero-filled to 10 and the title's NossoNumero (7): 17 digits.
    // Throws EREVuBoleto naming the field that holds anything but digits or does not fit.
    std::string NossoNumeroComConvenio(TREVuTitulo& ATitulo);
    // Modulo 11 of NossoNumeroComConvenio, weights 9 down to 2 from the right: the remainder,
    // "0" for 10.
    std::string CalcularDigitoVerificador(TREVuTitulo& ATitulo) override;
    // The printed nosso número: NossoNumeroComConvenio, without digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // "agência-dígito/conta (8)-dígito".
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // Banco do Brasil's convênio barcode under 001 with NossoNumeroComConvenio and the carteira.
    std::string MontarCodigoBarras(TREVuTitulo& ATitulo) override;

    // The occurrence, command and motive tables.
    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;

    // The single header record (756, type "1").
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // Segments P and Q, numbered by the title's place in the list. The title is not changed.
    // Throws EREVuBoleto naming a field that does not fit its positions.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // The single trailer (type "5"): the records of the file and the total of the list's titles.
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    // A return of one header (type "1"), segments (type "3") and one trailer (type "5"), each of
    // 240 characters; CNAB 400 by the base. Throws EREVuBoleto "Linha N: ..." naming the line.
    void ConferirRetorno(const TStringList& ARetorno) override;
    // The return of 756: segments T and U (the base's amounts of U); the beneficiary takes the
    // file's name, document and kind, which must be its own unless LeCedenteRetorno is set.
    // Numero and TamanhoMaximoNossoNum are the layout's again afterwards, also on failure.
    void LerRetorno240(TStringList& ARetorno) override;
};
