#pragma once
// The layout of Banco Santander (033): the nosso-número digit over its last 7 digits (CNAB 400) or
// all 12 (CNAB 240), the free field with or without that digit (web-service version "V1"), wallets
// 4, 5 and 6 read as 102, 101 and 201, and its own CNAB 240 (segments P, Q, R, Y, S; T, U and Y
// read) and CNAB 400 (details, PIX and message lines) files both ways. Its code tables differ
// between the two layouts; the component's LayoutRemessa chooses.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include <string>
#include <utility>
#include <vector>

class TREVuBancoSantander : public TREVuBancoClass {
public:
    // Bank 033 "BANCO SANTANDER", digit 7, nosso número 12, carteira 3, account 11, agency 4,
    // interest codes "123456", versions 040 and 030.
    explicit TREVuBancoSantander(TREVuBanco& owner);

    // The text the digit weighs: the last 7 digits of NossoNumero in CNAB 400, all 12 in CNAB 240.
    std::string MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) override;
    // "9", CodigoCedente (7), the printed nosso número's digits (13), "0" and Modalidade (3).
    std::string DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) override;
    // The kind code of EspecieDoc by layout. CNAB 240 refuses a kind outside its table and codes
    // with Exception "Espécie de documento informada incorretamente!"; CNAB 400 writes it as it is.
    std::string DefineEspecieDoc(TREVuTitulo& ATitulo) override;
    // "01" pFisica, "02" pJuridica, "99" pOutras, "00" pNenhum.
    std::string DefineTipoSacado(TREVuTitulo& ATitulo) override;
    std::string DefineCaracTitulo(TREVuTitulo& ATitulo) override;
    std::string DefineTipoDiasProtesto(TREVuTitulo& ATitulo) override;
    // 12 characters from position 41 (CNAB 240) or 63 (CNAB 400), 13 with LerNossoNumeroCompleto.
    std::string DefineNossoNumeroRetorno(const std::string& ALinha) override;
    int DefinePosicaoNossoNumeroRetorno() override;

    std::string TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) override;
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) override;
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) override;
    using TREVuBancoClass::CodMotivoRejeicaoToDescricao;
    TREVuTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia) override;
    std::string TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) override;

    // The wallet first becomes 102, 101 or 201 for 4, 5 or 6 (stored on the title); then
    // NossoNumero (12) and, unless VersaoDF is "V1", a blank and the digit.
    std::string MontarCampoNossoNumero(TREVuTitulo& ATitulo) override;
    // Agencia "-" AgenciaDigito "/" CodigoCedente.
    std::string MontarCampoCodigoCedente(TREVuTitulo& ATitulo) override;
    // The PIX key and transaction id of a segment Y or a PIX line keep their case.
    std::vector<std::pair<int, int>> CamposCaixaPreservada(const std::string& ARegistro) const override;

    void GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) override;
    std::string GerarRegistroHeader240(int NumeroRemessa) override;
    // The detail, the PIX line when the beneficiary has a key, and one or two message lines.
    void GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) override;
    // Segment P alone for a command other than "01"; else P, Q, R (with a fine), Y (with a PIX
    // key) and S, numbered on from the segments already written in the file.
    std::string GerarRegistroTransacao240(TREVuTitulo& ATitulo) override;
    // The trailer with the total of this file's titles.
    void GerarRegistroTrailler400(TStringList& aRemessa) override;
    // Batch and file trailers counting the records written.
    std::string GerarRegistroTrailler240(TStringList& aRemessa) override;
    void LerRetorno400(TStringList& ARetorno) override;
    void LerRetorno240(TStringList& ARetorno) override;

    // The kind of a CNAB 400 return code: 1 "DM", 2 "NP", 3 "NS", 5 "RC", 6 "DS", 7 "LS", 8 "BDP",
    // 19 "BCC"; "" for any other.
    std::string CodEspecieDocToTipo(const std::string& EspecieDoc);
    // "1" tctRegistrada, else "2".
    std::string DefineFormaCadastramento(TREVuTitulo& ATitulo);
    // The one-character wallet code of a CNAB 400 detail.
    std::string DefineCodigoCarteira(TREVuTitulo& ATitulo);
    // "2" for a beneficiary of TipoDocumento 2, else "1".
    std::string DefineTipoDocumento(TREVuTitulo& ATitulo);
    // Message lines 1 and 2 in 40 characters each (80 blanks without messages).
    std::string MontarMensagemSegmentoR(TREVuTitulo& ATitulo);
    // Lines 3 to 7 in 40 characters each, 200 in all (blanks with two lines or fewer).
    std::string MontarMensagemSegmentoS(TREVuTitulo& ATitulo);
    // The protest code, days and write-off code of segment P (4 characters); may store the trimmed
    // instructions on the title. Throws Exception "Código de Baixa/Devolução informado
    // incorretamente!" for a write-off code other than 1, 2 and 3.
    std::string DefineProtestoCNAB240(TREVuTitulo& ATitulo);
    // The protest days of a CNAB 400 detail ("00" without a protest after the due date); puts
    // "06" in the first free instruction unless one holds it.
    std::string DefineProtestoCNAB400(TREVuTitulo& ATitulo);

    // The amounts of the titles of the CNAB 400 file being written.
    Currency vTotalTitulos;

private:
    bool Cnab240() const;
    int m_registrosLote = 0;  // detail records of the CNAB 240 batch being written
};
