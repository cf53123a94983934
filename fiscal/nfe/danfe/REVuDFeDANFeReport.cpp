#include "fiscal/nfe/danfe/REVuDFeDANFeReport.h"

#include "fiscal/nfe/component/DEDiVAz.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/validators/REVuValidador.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

const char* const kCRLF = "\r\n";

bool ItemValido(const TNFe& nfe, int i) { return i >= 0 && i < nfe.Det.Count(); }

// "a: b" for each entry, the break between them, then the break and a blank.
template <class Lista>
std::string ListarObservacoes(const Lista& lista, const std::string& quebra)
{
    std::string r;
    for (int i = 0; i < lista.Count(); ++i) {
        r += lista[i].xCampo + ": " + lista[i].xTexto;
        if (i < lista.Count() - 1) r += quebra;
    }
    return r + quebra + " ";
}

}  // namespace

std::string TrocarQuebraDeLinha(std::string_view texto, std::string_view quebra, std::string_view por)
{
    return StringReplace(texto, quebra, por, rfReplaceAll | rfIgnoreCase);
}

std::string FormatarValorBr(double valor, std::string_view mascara) { return FormatarComMascara(valor, mascara); }

TREVuDFeDANFeReport::TREVuDFeDANFeReport(report::IReportService* servico) : TREVuDFeReport(servico) {}

TREVuDFeDANFeReport::~TREVuDFeDANFeReport() { SetDEDiVAz(nullptr); }

void TREVuDFeDANFeReport::SetDEDiVAz(TDEDiVAz* nfe)
{
    if (nfe == m_dedivaz) return;
    if (m_dedivaz && m_dedivaz->DANFE == this) m_dedivaz->DANFE = nullptr;
    m_dedivaz = nfe;
    if (nfe) nfe->DANFE = this;
}

void TREVuDFeDANFeReport::GerarErroNaoImplementado(const std::string& nome) const
{
    throw EDEDiVAzException(nome + " não implementado em: " + NomeClasse());
}

void TREVuDFeDANFeReport::ImprimirDANFE(const TNFe*) { GerarErroNaoImplementado("ImprimirDANFE"); }

void TREVuDFeDANFeReport::ImprimirDANFECancelado(const TNFe* nfe)
{
    Cancelada = true;
    try {
        ImprimirDANFE(nfe);
    } catch (...) {
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

void TREVuDFeDANFeReport::ImprimirDANFEResumido(const TNFe*) { GerarErroNaoImplementado("ImprimirDANFEResumido"); }
void TREVuDFeDANFeReport::ImprimirDANFEPDF(const TNFe*) { GerarErroNaoImplementado("ImprimirDANFEPDF"); }
void TREVuDFeDANFeReport::ImprimirDANFEPDF(std::string&, const TNFe*) { GerarErroNaoImplementado("ImprimirDANFEPDF"); }
void TREVuDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe*) { GerarErroNaoImplementado("ImprimirDANFEResumidoPDF"); }
void TREVuDFeDANFeReport::ImprimirDANFEResumidoPDF(std::string&, const TNFe*)
{
    GerarErroNaoImplementado("ImprimirDANFEResumidoPDF");
}
void TREVuDFeDANFeReport::ImprimirEVENTO(const TNFe*) { GerarErroNaoImplementado("ImprimirEVENTO"); }
void TREVuDFeDANFeReport::ImprimirEVENTOPDF(const TNFe*) { GerarErroNaoImplementado("ImprimirEVENTOPDF"); }
void TREVuDFeDANFeReport::ImprimirEVENTOPDF(std::string&, const TNFe*) { GerarErroNaoImplementado("ImprimirEVENTOPDF"); }
void TREVuDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe*) { GerarErroNaoImplementado("ImprimirINUTILIZACAO"); }
void TREVuDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe*) { GerarErroNaoImplementado("ImprimirINUTILIZACAOPDF"); }
void TREVuDFeDANFeReport::ImprimirINUTILIZACAOPDF(std::string&, const TNFe*)
{
    GerarErroNaoImplementado("ImprimirINUTILIZACAOPDF");
}
void TREVuDFeDANFeReport::ImprimirCupomVerde(const std::string&, const std::string&, const TNFe*)
{
    GerarErroNaoImplementado("ImprimirCupomVerde");
}

std::string TREVuDFeDANFeReport::CaractereQuebraDeLinha() const
{
    return m_dedivaz ? m_dedivaz->Configuracoes.WebServices.QuebradeLinha : std::string("|");
}

std::string TREVuDFeDANFeReport::SeparadorDetalhamentos() const
{
    return QuebraLinhaEmDetalhamentos ? std::string(kCRLF) : std::string(" - ");
}

std::string TREVuDFeDANFeReport::ManterCodigo(const std::string& scEAN, const std::string& scProd) const
{
    const std::string ean = Trim(scEAN);
    if (ImprimeCodigoEan && !ean.empty() && ean != "SEM GTIN") return ean;
    return Trim(scProd);
}

std::string TREVuDFeDANFeReport::ManterNomeImpresso(const std::string& sXNome, const std::string& sXFant) const
{
    return ImprimeNomeFantasia && !sXFant.empty() ? sXFant : sXNome;
}

std::string TREVuDFeDANFeReport::ManterUnidades(const std::string& sUCom, const std::string& sUTrib) const
{
    std::string r = Trim(sUCom);
    if (!Trim(sUTrib).empty()) r += kCRLF + Trim(sUTrib);
    return r;
}

std::string TREVuDFeDANFeReport::ManterQuantidades(double dQCom, double dQTrib) const
{
    std::string r = FormatarQuantidade(dQCom, true);
    if (dQTrib > 0) r += kCRLF + FormatarQuantidade(dQTrib, true);
    return r;
}

std::string TREVuDFeDANFeReport::ManterValoresUnitarios(double dVCom, double dVTrib) const
{
    std::string r = FormatarValorUnitario(dVCom);
    if (dVTrib > 0) r += kCRLF + FormatarValorUnitario(dVTrib);
    return r;
}

std::string TREVuDFeDANFeReport::ManterInfAdFisco(const TNFe& nfe) const
{
    std::string r = nfe.InfAdic.infAdFisco;
    if (r.size() >= 2 && r.compare(r.size() - 2, 2, kCRLF) == 0) r.erase(r.size() - 2);
    if (r.empty()) return r;
    const TInfAdic& a = nfe.InfAdic;
    const bool outras = !a.infCpl.empty() || a.obsFisco.Count() > 0 || a.procRef.Count() > 0 || a.obsCont.Count() > 0;
    const std::string quebra = CaractereQuebraDeLinha();
    if (outras && !(r.size() >= quebra.size() && r.compare(r.size() - quebra.size(), quebra.size(), quebra) == 0))
        r += quebra;
    return r;
}

std::string TREVuDFeDANFeReport::TrataDocumento(const std::string& sCNPJCPF) const
{
    if (sCNPJCPF.empty()) return {};
    return (sCNPJCPF.size() == 14 ? " CNPJ: " : " CPF: ") + FormatarCNPJouCPF(sCNPJCPF);
}

std::string TREVuDFeDANFeReport::ManterinfAdProd(const TNFe& nfe, int inItem) const
{
    if (ExibeInforAdicProduto != TinfAdcProd::infDescricao || !ItemValido(nfe, inItem)) return {};
    std::string r = TrocarQuebraDeLinha(Trim(nfe.Det[inItem].infAdProd), CaractereQuebraDeLinha(), SeparadorDetalhamentos());
    if (!r.empty()) r = SeparadorDetalhamentos() + r;
    return r;
}

std::string TREVuDFeDANFeReport::ManterXPedNItemPed(const TNFe& nfe, int inItem) const
{
    if (!ImprimeXPedNItemPed || !ItemValido(nfe, inItem)) return {};
    const TProd& p = nfe.Det[inItem].Prod;
    if (p.xPed.empty() && p.nItemPed.empty()) return {};
    const std::string r = ";N.Pedido = " + p.xPed + "  " + "N.Item = " + p.nItemPed;
    return StringReplace(r, ";", SeparadorDetalhamentos(), rfReplaceAll);
}

std::string TREVuDFeDANFeReport::ManterXProd(const TNFe& nfe, int inItem) const
{
    if (!ItemValido(nfe, inItem)) return {};
    return nfe.Det[inItem].Prod.xProd + ManterinfAdProd(nfe, inItem) + ManterXPedNItemPed(nfe, inItem);
}

std::string TREVuDFeDANFeReport::ManterInfCompl(const TNFe& nfe) const { return nfe.InfAdic.infCpl; }

std::string TREVuDFeDANFeReport::ManterInfContr(const TNFe& nfe) const
{
    if (!ImprimeInfContr || nfe.InfAdic.obsCont.Count() == 0) return {};
    return ListarObservacoes(nfe.InfAdic.obsCont, CaractereQuebraDeLinha());
}

std::string TREVuDFeDANFeReport::ManterObsFisco(const TNFe& nfe) const
{
    if (nfe.InfAdic.obsFisco.Count() == 0) return {};
    return ListarObservacoes(nfe.InfAdic.obsFisco, CaractereQuebraDeLinha());
}

std::string TREVuDFeDANFeReport::ManterProcreferenciado(const TNFe& nfe) const
{
    const auto& lista = nfe.InfAdic.procRef;
    if (lista.Count() == 0) return {};
    const std::string quebra = CaractereQuebraDeLinha();
    std::string r;
    for (int i = 0; i < lista.Count(); ++i) {
        r += "PROCESSO OU ATO CONCESSÓRIO Nº: " + lista[i].nProc + " - ORIGEM: " +
             IndicadorProcessoToDescricao(lista[i].indProc);
        if (i < lista.Count() - 1) r += quebra;
    }
    return r + quebra + " ";
}

std::string TREVuDFeDANFeReport::ManterVprod(double dVProd, double dvDesc) const
{
    return FormatarValorBr(ImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

std::string TREVuDFeDANFeReport::ManterCst(TdfeCRT dCRT, TCSOSNIcms dCSOSN, TCSTIcms dCST) const
{
    const bool simples = dCRT == TdfeCRT::crtSimplesNacional || dCRT == TdfeCRT::crtMEI;
    const bool monofasico = dCST == TCSTIcms::cst02 || dCST == TCSTIcms::cst15 || dCST == TCSTIcms::cst53 ||
                            dCST == TCSTIcms::cst61;
    return !simples || monofasico ? CSTICMSToStr(dCST) : CSOSNIcmsToStr(dCSOSN);
}

std::string TREVuDFeDANFeReport::ManterdvTotTrib(double dvTotTrib) const
{
    return FormatarValorBr(ExibeTotalTributosItem ? dvTotTrib : 0);
}

double TREVuDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& nfe, int nItem, const TValorLiquidoFlag& tipo) const
{
    if (!ItemValido(nfe, nItem)) return 0;
    const TDetCollectionItem& d = nfe.Det[nItem];
    Currency r = d.Prod.vProd;
    if (tipo.count(TValorLiquido::TVLDesconto)) {
        r -= d.Prod.vDesc;
        if (ExibeICMSDesoneradoComoDesconto) r -= d.Imposto.ICMS.vICMSDeson;
    }
    if (tipo.count(TValorLiquido::TVLOutros)) r += d.Prod.vOutro;
    if (tipo.count(TValorLiquido::TVLFrete) || tipo.count(TValorLiquido::TVLSeguros)) r += d.Prod.vFrete + d.Prod.vSeg;
    return r.ToDouble();
}

double TREVuDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& nfe, int nItem) const
{
    return CalcularValorLiquidoItem(nfe, nItem, {TValorLiquido::TVLFrete, TValorLiquido::TVLDesconto,
                                                 TValorLiquido::TVLOutros, TValorLiquido::TVLSeguros});
}

double TREVuDFeDANFeReport::CalcularValorDescontoItem(const TNFe& nfe, int nItem) const
{
    if (!ItemValido(nfe, nItem)) return 0;
    const TDetCollectionItem& d = nfe.Det[nItem];
    Currency r = d.Prod.vDesc;
    if (ExibeICMSDesoneradoComoDesconto) r += d.Imposto.ICMS.vICMSDeson;
    return r.ToDouble();
}

double TREVuDFeDANFeReport::CalcularValorDescontoTotal(const TNFe& nfe) const
{
    Currency r = nfe.Total.ICMSTot.vDesc;
    if (ExibeICMSDesoneradoComoDesconto) r += nfe.Total.ICMSTot.vICMSDeson;
    return r.ToDouble();
}

std::string TREVuDFeDANFeReport::FormatarPathPDF(const std::string& path) const
{
    if (!m_dedivaz || m_dedivaz->NotasFiscais.Count() == 0) return path;
    int indice = FIndexImpressaoIndividual;
    if (m_dedivaz->DANFE && m_dedivaz->DANFE->IndiceDeUm()) indice = std::max(indice, 1) - 1;
    if (indice < 0 || indice >= m_dedivaz->NotasFiscais.Count()) indice = 0;
    const TNFe& nfe = m_dedivaz->NotasFiscais.Items(indice).NFe;
    const TDateTime data = m_dedivaz->ConfiguracoesNFe().Arquivos.EmissaoPathNFe ? nfe.Ide.dEmi : Now();
    std::string modelo;
    if (nfe.Ide.modelo == 55) modelo = "NFe";
    else if (nfe.Ide.modelo == 65) modelo = "NFCe";
    else if (nfe.Ide.modelo == 0) modelo = m_dedivaz->GetNomeModeloDFe();
    TArquivosConf& arquivos = m_dedivaz->Configuracoes.Arquivos;
    const std::string literal = arquivos.AdicionarLiteral ? modelo : std::string();
    return arquivos.GetPath(path, literal, nfe.Emit.CNPJCPF, nfe.Emit.IE, data, modelo);
}
