#pragma once
// The option classes between the print base and the concrete prints: TDEDiVAzDANFEClass (the A4
// DANFE of an NF-e) with the text rules only the DANFE needs (vehicles, medicines, arms, fuel and
// traceability lines, approximate taxes, discount by percentage, referenced documents,
// contingency, protocol, SUFRAMA and payment texts), and TDEDiVAzDANFCEClass (the consumer receipt
// of an NFC-e) with its payment description.

#include "fiscal/nfe/danfe/REVuDFeDANFeReport.h"

#include <set>
#include <string>


enum class TDetVeiculo {
    dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor,
    dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod,
    dv_cCorDENATRAN, dv_lota, dv_tpRest
};
enum class TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum class TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum class TDetCombustivel { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };
enum class TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };
using TDetVeiculos = std::set<TDetVeiculo>;
using TDetMedicamentos = std::set<TDetMedicamento>;
using TDetArmamentos = std::set<TDetArmamento>;
using TDetCombustiveis = std::set<TDetCombustivel>;
using TDetRastros = std::set<TDetRastro>;

enum class TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };
using TDescricaoPagamentos = std::set<TDescricaoPagamento>;

class TDEDiVAzDANFEClass : public TREVuDFeDANFeReport {
public:
    explicit TDEDiVAzDANFEClass(report::IReportService* servico = nullptr);
    std::string NomeClasse() const override { return "TDEDiVAzDANFEClass"; }

    TImprimirUnidQtdeValor ImprimeValor = TImprimirUnidQtdeValor::iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    TdfeImprimeDescAcrescItem ImprimeDescAcrescItem = TdfeImprimeDescAcrescItem::idaiSempre;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ExibeResumoCanhoto = true;
    std::string TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosDocReferenciados = true;
    bool ExibeDadosInscricaoSuframa = true;
    TDetVeiculos DetVeiculos;
    TDetMedicamentos DetMedicamentos;
    TDetArmamentos DetArmamentos;
    TDetCombustiveis DetCombustiveis;
    TDetRastros DetRastros;
    bool ExpandirDadosAdicionaisAuto = false;
    TdfeInformacoesDePagamento ExibeCampoDePagamento = TdfeInformacoesDePagamento::eipNunca;
    bool FormatarNumeroDocumento = true;
    bool ExibeCampoDuplicata = true;
    // Kept with the component for other layouts; the report prints do not read them.
    bool ExibeDadosISSQN = false;
    bool Etiqueta = false;
    bool LogoemCima = false;

    TdfePercentualTributos TributosPercentual() const noexcept { return m_tributosPercentual; }
    // Any value but ptPersonalizado also sets TributosPercentualPersonalizado to 0.
    void SetTributosPercentual(TdfePercentualTributos value) noexcept;
    double TributosPercentualPersonalizado() const noexcept { return m_tributosPercentualPersonalizado; }
    // Stored only while TributosPercentual is ptPersonalizado; 0 otherwise.
    void SetTributosPercentualPersonalizado(double value) noexcept;

    // The base rule, then ManterValAprox and, with ImprimeDetalhamentoEspecifico, the vehicle,
    // medicine, traceability, arms and fuel lines.
    std::string ManterinfAdProd(const TNFe& nfe, int inItem) const override;
    virtual std::string ManterVeiculos(const TNFe& nfe, int inItem) const;
    virtual std::string ManterMedicamentos(const TNFe& nfe, int inItem) const;
    virtual std::string ManterArma(const TNFe& nfe, int inItem) const;
    virtual std::string ManterCombustivel(const TNFe& nfe, int inItem) const;
    virtual std::string ManterRastro(const TNFe& nfe, int inItem) const;
    // The discount, or as a percentage of unit value x quantity with ImprimeDescPorPercentual.
    virtual double ManterVDesc(Currency dvDesc, double dVUnCom, double dQCom) const;
    virtual std::string ManterDocreferenciados(const TNFe& nfe) const;
    virtual std::string ManterContingencia(const TNFe& nfe) const;
    virtual double ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const;
    virtual std::string ManterValAprox(const TNFe& nfe, int inItem) const;

    // Whether the discount column is printed for an item discount of `valor`.
    bool ManterColunaDesconto(double valor) const;
    std::string ManterProtocolo(const TNFe& nfe) const;
    std::string ManterSuframa(const TNFe& nfe) const;
    std::string ManterPagamentos(const TNFe& nfe) const;
    // Every additional-information rule joined, line breaks as CR LF.
    std::string ManterInformacoesDadosAdicionais(const TNFe& nfe) const;

private:
    TdfePercentualTributos m_tributosPercentual = TdfePercentualTributos::ptValorProdutos;
    double m_tributosPercentualPersonalizado = 0;
};

class TDEDiVAzDANFCEClass : public TREVuDFeDANFeReport {
public:
    explicit TDEDiVAzDANFCEClass(report::IReportService* servico = nullptr);
    std::string NomeClasse() const override { return "TDEDiVAzDANFCEClass"; }

    int LarguraBobina = 302;
    bool ImprimeDescAcrescItem = true;
    bool ImprimeItens = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int EspacoFinal = 38;
    TDescricaoPagamentos DescricaoPagamentos{TDescricaoPagamento::icaTipo, TDescricaoPagamento::icaBandeira};
    bool FormatarNumeroDocumento = true;
    // Change given, used when the document itself has none.
    Currency vTroco;
    // The print is the consumer's copy.
    bool ViaConsumidor = false;

    bool ImprimeEmUmaLinha() const noexcept { return m_umaLinha; }
    // True also sets ImprimeEmDuasLinhas off.
    void SetImprimeEmUmaLinha(bool value) noexcept;
    bool ImprimeEmDuasLinhas() const noexcept { return m_duasLinhas; }
    // True also sets ImprimeEmUmaLinha off.
    void SetImprimeEmDuasLinhas(bool value) noexcept;

    // The payment line: type, brand and authorisation as DescricaoPagamentos selects.
    virtual std::string ManterDescricaoPagamentos(const TpagCollectionItem& pagto) const;

private:
    bool m_umaLinha = false;
    bool m_duasLinhas = false;
};
