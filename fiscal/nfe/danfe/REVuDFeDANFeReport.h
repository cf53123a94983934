#pragma once
// The base of every print of an NF-e or NFC-e (DANFE, DANFC-e, event and voiding prints): the
// options they share, the two-way link to the NF-e component, the print operations a concrete print
// overrides and the text rules (the Manter... operations) that turn fields of a document into the
// exact texts the prints show.

#include "fiscal/common/dfe/REVuDFeReport.h"
#include "fiscal/nfe/model/NFe.h"

#include <set>
#include <string>
#include <string_view>

class TDEDiVAz;

// Where the approximate taxes total reaches an NF-e print.
enum class TdfeTributos { trbNenhum, trbNormal, trbSeparadamente };
// Where the item's additional information goes.
enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
// The parts that CalcularValorLiquidoItem adds to or takes from the item's value.
enum class TValorLiquido { TVLFrete, TVLDesconto, TVLOutros, TVLSeguros };
using TValorLiquidoFlag = std::set<TValorLiquido>;

class TREVuDFeDANFeReport : public TREVuDFeReport {
public:
    explicit TREVuDFeDANFeReport(report::IReportService* servico = nullptr);
    // Unlinks the NF-e component (its DANFE becomes null when it names this print).
    ~TREVuDFeDANFeReport() override;
    TREVuDFeDANFeReport(const TREVuDFeDANFeReport&) = delete;
    TREVuDFeDANFeReport& operator=(const TREVuDFeDANFeReport&) = delete;

    // The linked NF-e component (not owned), or null.
    TDEDiVAz* DEDiVAz() const noexcept { return m_dedivaz; }
    // Links `nfe` both ways: the old component's DANFE is cleared when it named this print, the new
    // one's DANFE becomes this print. The same value again does nothing.
    void SetDEDiVAz(TDEDiVAz* nfe);

    TREVuTipoImpressao TipoDANFE() const noexcept { return m_tipoDANFE; }
    virtual void SetTipoDANFE(TREVuTipoImpressao value) { m_tipoDANFE = value; }

    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = false;
    TdfeTributos ImprimeTributos = TdfeTributos::trbNormal;
    bool ExibeICMSDesoneradoComoDesconto = false;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;

    // A protocol given by the caller ("number - dd/mm/yyyy hh:nn:ss"), used when the document has none.
    std::string Protocolo;
    // Print as cancelled.
    bool Cancelada = false;
    Currency vTribFed, vTribEst, vTribMun;
    std::string FonteTributos;
    std::string ChaveTributos;

    // The document (FIndexImpressaoIndividual) and event (FIndexImpressaoEventosIndividual) a print
    // selects: 0 or below all; n the n-th; -1 a DANFE of all documents; -2 a series of event prints.
    int FIndexImpressaoIndividual = 0;
    int FIndexImpressaoEventosIndividual = 0;
    // Whether FIndexImpressaoIndividual counts from one (the report-based prints) or from zero.
    virtual bool IndiceDeUm() const { return false; }
    // The class name the not-implemented error names.
    virtual std::string NomeClasse() const { return "TREVuDFeDANFeReport"; }

    // The print operations: a null document means every document of the linked component. Here each
    // raises EDEDiVAzException "<name> não implementado em: <class>" except ImprimirDANFECancelado.
    virtual void ImprimirDANFE(const TNFe* nfe);
    // Sets Cancelada, prints and sets it back, also when the print raises.
    virtual void ImprimirDANFECancelado(const TNFe* nfe);
    virtual void ImprimirDANFEResumido(const TNFe* nfe);
    // Writes the PDF file and leaves its name in ArquivoPDF().
    virtual void ImprimirDANFEPDF(const TNFe* nfe);
    // Writes the PDF bytes into `destino`.
    virtual void ImprimirDANFEPDF(std::string& destino, const TNFe* nfe);
    virtual void ImprimirDANFEResumidoPDF(const TNFe* nfe);
    virtual void ImprimirDANFEResumidoPDF(std::string& destino, const TNFe* nfe);
    virtual void ImprimirEVENTO(const TNFe* nfe);
    virtual void ImprimirEVENTOPDF(const TNFe* nfe);
    virtual void ImprimirEVENTOPDF(std::string& destino, const TNFe* nfe);
    virtual void ImprimirINUTILIZACAO(const TNFe* nfe);
    virtual void ImprimirINUTILIZACAOPDF(const TNFe* nfe);
    virtual void ImprimirINUTILIZACAOPDF(std::string& destino, const TNFe* nfe);
    virtual void ImprimirCupomVerde(const std::string& qrCode, const std::string& msgRodape, const TNFe* nfe);

    // The character that marks a line break in the document's texts: the component's QuebradeLinha,
    // or "|" without a component.
    std::string CaractereQuebraDeLinha() const;
    // CR LF with QuebraLinhaEmDetalhamentos, else " - ".
    virtual std::string SeparadorDetalhamentos() const;

    // Text rules. Item positions count from 0; a missing item gives an empty text or 0.
    virtual std::string ManterCodigo(const std::string& scEAN, const std::string& scProd) const;
    virtual std::string ManterNomeImpresso(const std::string& sXNome, const std::string& sXFant) const;
    virtual std::string ManterUnidades(const std::string& sUCom, const std::string& sUTrib) const;
    virtual std::string ManterQuantidades(double dQCom, double dQTrib) const;
    virtual std::string ManterValoresUnitarios(double dVCom, double dVTrib) const;
    virtual std::string ManterInfAdFisco(const TNFe& nfe) const;
    virtual std::string TrataDocumento(const std::string& sCNPJCPF) const;
    virtual std::string ManterinfAdProd(const TNFe& nfe, int inItem) const;
    virtual std::string ManterXPedNItemPed(const TNFe& nfe, int inItem) const;
    virtual std::string ManterInfCompl(const TNFe& nfe) const;
    virtual std::string ManterInfContr(const TNFe& nfe) const;
    virtual std::string ManterObsFisco(const TNFe& nfe) const;
    virtual std::string ManterProcreferenciado(const TNFe& nfe) const;
    virtual std::string ManterVprod(double dVProd, double dvDesc) const;
    virtual std::string ManterCst(TdfeCRT dCRT, TCSOSNIcms dCSOSN, TCSTIcms dCST) const;
    virtual std::string ManterdvTotTrib(double dvTotTrib) const;

    // The item's description followed by ManterinfAdProd and ManterXPedNItemPed.
    std::string ManterXProd(const TNFe& nfe, int inItem) const;
    // The item's vProd with the parts of `tipo` (the two-argument form: all four).
    double CalcularValorLiquidoItem(const TNFe& nfe, int nItem, const TValorLiquidoFlag& tipo) const;
    double CalcularValorLiquidoItem(const TNFe& nfe, int nItem) const;
    // The item's vDesc, with vICMSDeson when ExibeICMSDesoneradoComoDesconto.
    double CalcularValorDescontoItem(const TNFe& nfe, int nItem) const;
    // The total vDesc, with vICMSDeson when ExibeICMSDesoneradoComoDesconto.
    double CalcularValorDescontoTotal(const TNFe& nfe) const;

    // The PDF folder of the selected document of the linked component, by its issuer, date and
    // model (the component's folder rules); `path` unchanged without a component or documents.
    std::string FormatarPathPDF(const std::string& path) const override;

protected:
    // Raises EDEDiVAzException with `nome` + " não implementado em: " + NomeClasse().
    [[noreturn]] void GerarErroNaoImplementado(const std::string& nome) const;
    void AtribuirArquivoPDF(std::string arquivo) { SetArquivoPDF(std::move(arquivo)); }

private:
    TDEDiVAz* m_dedivaz = nullptr;
    TREVuTipoImpressao m_tipoDANFE = TREVuTipoImpressao::tiRetrato;
};

// The line-break character `quebra` (any case) in `texto` replaced by `por`.
std::string TrocarQuebraDeLinha(std::string_view texto, std::string_view quebra, std::string_view por);
// `valor` in the Brazilian number format with `mascara` (",0.00" by default).
std::string FormatarValorBr(double valor, std::string_view mascara = ",0.00");
