#pragma once
// The settings of the NF-e component: the fiscal-document settings of the base with the NF-e
// general settings (model, layout, NFC-e security code and QR version, writer switches) and the
// NF-e folder settings (invoice, event and voiding folders, save switches), their INI keys in the
// component's section and the folder rules of the files the component writes.

#include "fiscal/common/dfe/REVuDFeConfiguracoes.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

#include <string>
#include <string_view>

class TDEDiVAz;
class TMemIniFile;

// The NF-e general settings, beside the base's general ones (TGeralConf).
class TGeralConfNFe {
public:
    TdfeModeloDF ModeloDF() const noexcept { return m_modelo; }
    // Stores the model and keeps ModeloDFCodigo in step (55 or 65).
    void SetModeloDF(TdfeModeloDF v);
    int ModeloDFCodigo() const noexcept { return m_modeloCodigo; }
    TdfeVersaoDF VersaoDF = TdfeVersaoDF::ve400;
    bool AtualizarXMLCancelado = false;
    // The identifier of the NFC-e security code, always six digits: the value read as an integer
    // (0 when not a number) zero-filled to six, a longer number cut to its first six characters.
    const std::string& IdCSC() const noexcept { return m_idCSC; }
    void SetIdCSC(std::string_view v);
    // The NFC-e security code, held trimmed.
    const std::string& CSC() const noexcept { return m_csc; }
    void SetCSC(std::string_view v);
    TdfeVersaoQrCode VersaoQRCode = TdfeVersaoQrCode::veqr200;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;

private:
    TdfeModeloDF m_modelo = TdfeModeloDF::moNFe;
    int m_modeloCodigo = 55;
    std::string m_idCSC = "000000";
    std::string m_csc;
};

// The NF-e folder settings, beside the base's (TArquivosConf).
class TArquivosConfNFe {
public:
    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    std::string PathNFe;
    std::string PathInu;
    std::string PathEvento;
    std::string PathArquivoMunicipios;
};

class TConfiguracoesNFe {
public:
    // The NF-e settings over `base` (the component's fiscal-document settings, not owned), whose
    // service table becomes "DEDiVAzServicos". `dono` answers the model name of model code 0 (may
    // be null: "NFe").
    explicit TConfiguracoesNFe(TConfiguracoes& base, const TDEDiVAz* dono = nullptr);

    // The base settings: general, web services, certificates, folders and software provider.
    TConfiguracoes& Base() noexcept { return *m_base; }
    const TConfiguracoes& Base() const noexcept { return *m_base; }
    TGeralConfNFe Geral;
    TArquivosConfNFe Arquivos;

    // Copies every setting of `origem`, base settings included.
    void Assign(const TConfiguracoesNFe& origem);
    // Writes the base settings and the NF-e keys into `ini` (section "NFe"), the NFC-e security code
    // (CSC) encrypted by the base's secret store (not written without one). Throws as
    // TConfiguracoes::GravarIni.
    void GravarIni(TMemIniFile& ini) const;
    // Reads them back, the current values as defaults; a CSC of the old form, in the clear, is taken
    // as it stands. Throws as TConfiguracoes::LerIni and TConfiguracoes::AbrirCodigoSeguranca.
    void LerIni(const TMemIniFile& ini);

    // The folder of an invoice of model code `modelo` (55 "NFe", 65 "NFCe", 0 the component's
    // model; any other adds no literal) for issue date `data` (0 = today). Created when missing;
    // no trailing delimiter guaranteed. Throws EFCreateError.
    std::string GetPathNFe(TDateTime data, std::string_view cnpj, std::string_view ie, int modelo);
    // The folder of the events of type `tipo` ("Evento", and the event's name below it with
    // AdicionarLiteral). Throws EFCreateError.
    std::string GetPathEvento(TREVuTipoEvento tipo, std::string_view cnpj, std::string_view ie, TDateTime data);
    // The folder of number-range voidings ("Inu"). Throws EFCreateError.
    std::string GetPathInu(std::string_view cnpj, std::string_view ie, std::string_view modelo = {});

private:
    std::string NomeModeloDono() const;
    TConfiguracoes* m_base;
    const TDEDiVAz* m_dono;
};
