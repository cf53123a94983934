#include "fiscal/nfe/danfe/DEDiVAzDANFEClass.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/validators/REVuValidador.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <tuple>
#include <utility>
#include <vector>

namespace {

bool ItemValido(const TNFe& nfe, int i) { return i >= 0 && i < nfe.Det.Count(); }

// Joins the (label, value) lines, each ended by the separator, the whole led by one separator.
std::string Linhas(const std::vector<std::pair<std::string, std::string>>& linhas, const std::string& sep)
{
    std::string r;
    for (const auto& [rotulo, valor] : linhas) r += rotulo + valor + sep;
    return r.empty() ? r : sep + r;
}

std::string Data(TDateTime d) { return FormatDateTime("dd/mm/yyyy", d); }

std::string RotuloChaveReferenciada(const std::string& chave)
{
    const std::string modelo = chave.size() >= 22 ? chave.substr(20, 2) : std::string();
    if (modelo == "59") return "CFe-SAT Ref.:";
    if (modelo == "65") return "NFCe Ref.:";
    return "NFe Ref.:";
}

void AcrescentarDocReferenciado(std::string& texto, bool presente, const std::string& rotulo, const std::string& valor)
{
    if (!presente) return;
    if (texto.empty()) texto = rotulo;
    else if (texto.find(rotulo) != std::string::npos) texto += ", ";
    else texto += ", " + rotulo;
    texto += "(" + valor + ")";
}

}  // namespace

TDEDiVAzDANFEClass::TDEDiVAzDANFEClass(report::IReportService* servico)
    : TREVuDFeDANFeReport(servico),
      DetVeiculos{TDetVeiculo::dv_chassi, TDetVeiculo::dv_xCor, TDetVeiculo::dv_nSerie, TDetVeiculo::dv_tpComb,
                  TDetVeiculo::dv_nMotor, TDetVeiculo::dv_anoMod, TDetVeiculo::dv_anoFab},
      DetMedicamentos{TDetMedicamento::dm_nLote, TDetMedicamento::dm_qLote, TDetMedicamento::dm_dFab,
                      TDetMedicamento::dm_dVal, TDetMedicamento::dm_vPMC},
      DetArmamentos{TDetArmamento::da_tpArma, TDetArmamento::da_nSerie, TDetArmamento::da_nCano, TDetArmamento::da_descr},
      DetCombustiveis{TDetCombustivel::dc_cProdANP, TDetCombustivel::dc_CODIF,     TDetCombustivel::dc_qTemp,
                      TDetCombustivel::dc_UFCons,   TDetCombustivel::dc_CIDE,      TDetCombustivel::dc_qBCProd,
                      TDetCombustivel::dc_vAliqProd, TDetCombustivel::dc_vCIDE},
      DetRastros{TDetRastro::dr_nLote, TDetRastro::dr_qLote, TDetRastro::dr_dFab, TDetRastro::dr_dVal,
                 TDetRastro::dr_cAgreg}
{
}

void TDEDiVAzDANFEClass::SetTributosPercentual(TdfePercentualTributos value) noexcept
{
    m_tributosPercentual = value;
    if (value != TdfePercentualTributos::ptPersonalizado) m_tributosPercentualPersonalizado = 0;
}

void TDEDiVAzDANFEClass::SetTributosPercentualPersonalizado(double value) noexcept
{
    m_tributosPercentualPersonalizado = m_tributosPercentual == TdfePercentualTributos::ptPersonalizado ? value : 0;
}

std::string TDEDiVAzDANFEClass::ManterinfAdProd(const TNFe& nfe, int inItem) const
{
    if (!ItemValido(nfe, inItem)) return {};
    std::string r = TREVuDFeDANFeReport::ManterinfAdProd(nfe, inItem) + ManterValAprox(nfe, inItem);
    if (ImprimeDetalhamentoEspecifico)
        r += ManterVeiculos(nfe, inItem) + ManterMedicamentos(nfe, inItem) + ManterRastro(nfe, inItem) +
             ManterArma(nfe, inItem) + ManterCombustivel(nfe, inItem);
    return r;
}

std::string TDEDiVAzDANFEClass::ManterValAprox(const TNFe& nfe, int inItem) const
{
    if (!ExibeTotalTributosItem || !ItemValido(nfe, inItem)) return {};
    const TDetCollectionItem& d = nfe.Det[inItem];
    if (d.Imposto.vTotTrib.IsZero()) return {};
    std::string r = SeparadorDetalhamentos() + "Val Aprox Tributos: " + FormatarValorBr(d.Imposto.vTotTrib.ToDouble());
    Currency base = d.Prod.vProd;
    if (m_tributosPercentual == TdfePercentualTributos::ptValorNF)
        base = d.Prod.vProd + d.Prod.vFrete + d.Prod.vOutro + d.Prod.vSeg + d.Imposto.IPI.vIPI + d.Imposto.ICMS.vICMSST;
    if (!base.IsZero())
        r += " (" + FormatarValorBr(d.Imposto.vTotTrib.ToDouble() * 100 / base.ToDouble()) + "%)";
    return r;
}

std::string TDEDiVAzDANFEClass::ManterVeiculos(const TNFe& nfe, int inItem) const
{
    if (!ItemValido(nfe, inItem)) return {};
    const TveicProd& v = nfe.Det[inItem].Prod.veicProd;
    if (v.chassi.empty()) return {};
    using D = TDetVeiculo;
    const std::vector<std::tuple<D, const char*, std::string>> tabela = {
        {D::dv_tpOp, "TIPO DA OPERAÇÃO: ", TipoOperacaoToDescricao(v.tpOP)},
        {D::dv_chassi, "CHASSI: ", v.chassi},
        {D::dv_cCor, "CÓDIGO DA COR: ", v.cCor},
        {D::dv_xCor, "NOME DA COR: ", v.xCor},
        {D::dv_pot, "POTÊNCIA DO MOTOR: ", v.pot},
        {D::dv_cilin, "CILINDRADAS: ", v.Cilin},
        {D::dv_pesoL, "PESO LÍQUIDO: ", v.pesoL},
        {D::dv_pesoB, "PESO BRUTO: ", v.pesoB},
        {D::dv_nSerie, "NÚMERO DE SÉRIE: ", v.nSerie},
        {D::dv_tpComb, "COMBUSTÍVEL: ", TipoCombustivelToDescricao(v.tpComb)},
        {D::dv_nMotor, "NÚMERO DO MOTOR: ", v.nMotor},
        {D::dv_CMT, "CAP. MÁX. TRAÇÃO: ", v.CMT},
        {D::dv_dist, "DISTÂNCIA ENTRE EIXOS: ", v.dist},
        {D::dv_anoMod, "ANO DO MODELO: ", IntToStr(v.anoMod)},
        {D::dv_anoFab, "ANO DE FABRICAÇÃO: ", IntToStr(v.anoFab)},
        {D::dv_tpPint, "TIPO DE PINTURA: ", v.tpPint},
        {D::dv_tpVeic, "TIPO DE VEÍCULO: ", TipoVeiculoToDescricao(v.tpVeic)},
        {D::dv_espVeic, "ESPÉCIE DO VEÍCULO: ", EspecieVeiculoToDescricao(v.espVeic)},
        {D::dv_VIN, "VIN (CHASSI): ", VINToDescricao(v.VIN)},
        {D::dv_condVeic, "CONDIÇÃO DO VEÍCULO: ", CondicaoVeiculoToDescricao(v.condVeic)},
        {D::dv_cMod, "CÓDIGO MARCA MODELO: ", v.cMod},
        {D::dv_cCorDENATRAN, "CÓDIGO COR DENATRAN: ", CorDENATRANToDescricao(v.cCorDENATRAN)},
        {D::dv_lota, "CAPACIDADE MÁXIMA DE LOTAÇÃO: ", IntToStr(v.lota)},
        {D::dv_tpRest, "RESTRIÇÃO: ", TipoRestricaoToDescricao(v.tpRest)},
    };
    std::vector<std::pair<std::string, std::string>> linhas;
    for (const auto& [membro, rotulo, valor] : tabela)
        if (DetVeiculos.count(membro)) linhas.emplace_back(rotulo, valor);
    return Linhas(linhas, SeparadorDetalhamentos());
}

std::string TDEDiVAzDANFEClass::ManterMedicamentos(const TNFe& nfe, int inItem) const
{
    if (!ItemValido(nfe, inItem)) return {};
    const auto& meds = nfe.Det[inItem].Prod.med;
    std::vector<std::pair<std::string, std::string>> linhas;
    for (int i = 0; i < meds.Count(); ++i) {
        const TMedCollectionItem& m = meds[i];
        if (nfe.infNFe.Versao >= 4) {
            linhas.emplace_back("Registro ANVISA ", m.cProdANVISA);
        } else {
            if (DetMedicamentos.count(TDetMedicamento::dm_nLote)) linhas.emplace_back("LOTE: ", m.nLote);
            if (DetMedicamentos.count(TDetMedicamento::dm_qLote))
                linhas.emplace_back("QTD: ", FormatarValorBr(m.qLote.ToDouble(), MascaraCasasDecimais(3)));
            if (DetMedicamentos.count(TDetMedicamento::dm_dFab)) linhas.emplace_back("FAB: ", DateToStr(m.dFab));
            if (DetMedicamentos.count(TDetMedicamento::dm_dVal)) linhas.emplace_back("VAL: ", DateToStr(m.dVal));
        }
        if (DetMedicamentos.count(TDetMedicamento::dm_vPMC) && m.vPMC.Sign() > 0)
            linhas.emplace_back("PMC: R$", FormatarValorBr(m.vPMC.ToDouble()));
    }
    return Linhas(linhas, SeparadorDetalhamentos());
}

std::string TDEDiVAzDANFEClass::ManterArma(const TNFe& nfe, int inItem) const
{
    if (!ItemValido(nfe, inItem)) return {};
    const auto& armas = nfe.Det[inItem].Prod.arma;
    std::vector<std::pair<std::string, std::string>> linhas;
    for (int i = 0; i < armas.Count(); ++i) {
        const TArmaCollectionItem& a = armas[i];
        if (DetArmamentos.count(TDetArmamento::da_tpArma)) linhas.emplace_back("TIPO DE ARMA: ", TipoArmaToDescricao(a.tpArma));
        if (DetArmamentos.count(TDetArmamento::da_nSerie)) linhas.emplace_back("No. SÉRIE ARMA: ", a.nSerie);
        if (DetArmamentos.count(TDetArmamento::da_nCano)) linhas.emplace_back("No. SÉRIE CANO: ", a.nCano);
        if (DetArmamentos.count(TDetArmamento::da_descr)) linhas.emplace_back("DESCRIÇÃO ARMA: ", a.descr);
    }
    return Linhas(linhas, SeparadorDetalhamentos());
}

std::string TDEDiVAzDANFEClass::ManterCombustivel(const TNFe& nfe, int inItem) const
{
    if (!ItemValido(nfe, inItem)) return {};
    const TComb& c = nfe.Det[inItem].Prod.comb;
    if (c.cProdANP <= 0) return {};
    using C = TDetCombustivel;
    const auto tem = [this](C m) { return DetCombustiveis.count(m) > 0; };
    std::vector<std::pair<std::string, std::string>> linhas;
    if (tem(C::dc_cProdANP)) linhas.emplace_back("CÓD. PRODUTO ANP: ", IntToStr(c.cProdANP));
    if (tem(C::dc_CODIF) && !c.CODIF.empty()) linhas.emplace_back("AUTORIZAÇÃO/CODIF: ", c.CODIF);
    if (tem(C::dc_qTemp) && c.qTemp.Sign() > 0)
        linhas.emplace_back("QTD. FATURADA TEMP. AMBIENTE: ", FormatarValorBr(c.qTemp.ToDouble(), MascaraCasasDecimais(4)));
    if (tem(C::dc_UFCons)) linhas.emplace_back("UF DE CONSUMO: ", c.UFcons);
    if (c.CIDE.qBCProd.Sign() > 0) {
        if (tem(C::dc_qBCProd))
            linhas.emplace_back("BASE DE CÁLCULO CIDE: ", FormatarValorBr(c.CIDE.qBCProd.ToDouble(), MascaraCasasDecimais(4)));
        if (tem(C::dc_vAliqProd))
            linhas.emplace_back("ALÍQUOTA CIDE: ", FormatarValorBr(c.CIDE.vAliqProd.ToDouble(), MascaraCasasDecimais(4)));
        if (tem(C::dc_vCIDE)) linhas.emplace_back("VALOR CIDE: ", FormatarValorBr(c.CIDE.vCIDE.ToDouble()));
    }
    const Tencerrante& e = c.encerrante;
    if (e.nBico > 0) {
        linhas.emplace_back("ENCERRANTE", "");
        linhas.emplace_back("BICO: ", IntToStr(e.nBico));
        if (e.nBomba > 0) linhas.emplace_back("BOMBA: ", IntToStr(e.nBomba));
        linhas.emplace_back("TANQUE: ", IntToStr(e.nTanque));
        linhas.emplace_back("NO INÍCIO: ", FormatarValorBr(e.vEncIni.ToDouble(), MascaraCasasDecimais(3)));
        linhas.emplace_back("NO FINAL: ", FormatarValorBr(e.vEncFin.ToDouble(), MascaraCasasDecimais(3)));
    }
    return Linhas(linhas, SeparadorDetalhamentos());
}

std::string TDEDiVAzDANFEClass::ManterRastro(const TNFe& nfe, int inItem) const
{
    if (DetRastros.empty() || !ItemValido(nfe, inItem)) return {};
    const auto& rastros = nfe.Det[inItem].Prod.rastro;
    std::vector<std::pair<std::string, std::string>> linhas;
    for (int i = 0; i < rastros.Count(); ++i) {
        const TRastroCollectionItem& r = rastros[i];
        if (DetRastros.count(TDetRastro::dr_nLote)) linhas.emplace_back("LOTE: ", r.nLote);
        if (DetRastros.count(TDetRastro::dr_qLote))
            linhas.emplace_back("QTD: ", FormatarValorBr(r.qLote.ToDouble(), MascaraCasasDecimais(3)));
        if (DetRastros.count(TDetRastro::dr_dFab)) linhas.emplace_back("FAB: ", Data(r.dFab));
        if (DetRastros.count(TDetRastro::dr_dVal)) linhas.emplace_back("VAL: ", Data(r.dVal));
        if (DetRastros.count(TDetRastro::dr_cAgreg) && !r.cAgreg.empty()) linhas.emplace_back("C.AGREGAÇÃO: ", r.cAgreg);
    }
    return Linhas(linhas, SeparadorDetalhamentos());
}

double TDEDiVAzDANFEClass::ManterVDesc(Currency dvDesc, double dVUnCom, double dQCom) const
{
    if (!ImprimeDescPorPercentual) return dvDesc.ToDouble();
    if (dvDesc.Sign() > 0 && dVUnCom > 0 && dQCom > 0) return dvDesc.ToDouble() * 100 / (dVUnCom * dQCom);
    return 0;
}

bool TDEDiVAzDANFEClass::ManterColunaDesconto(double valor) const
{
    switch (ImprimeDescAcrescItem) {
    case TdfeImprimeDescAcrescItem::idaiSempre: return true;
    case TdfeImprimeDescAcrescItem::idaiNunca: return false;
    case TdfeImprimeDescAcrescItem::idaiComValor: return valor > 0;
    }
    return true;
}

double TDEDiVAzDANFEClass::ManterVTribPerc(double dVTotTrib, double dVProd, double dVNF) const
{
    switch (m_tributosPercentual) {
    case TdfePercentualTributos::ptValorProdutos: return dVProd > 0 ? dVTotTrib * 100 / dVProd : 0;
    case TdfePercentualTributos::ptValorNF: return dVNF > 0 ? dVTotTrib * 100 / dVNF : 0;
    case TdfePercentualTributos::ptPersonalizado: return m_tributosPercentualPersonalizado;
    }
    return 0;
}

std::string TDEDiVAzDANFEClass::ManterDocreferenciados(const TNFe& nfe) const
{
    const auto& refs = nfe.Ide.NFref;
    if (!ExibeDadosDocReferenciados || refs.Count() == 0) return {};
    std::string r;
    for (int i = 0; i < refs.Count(); ++i) {
        const TNFrefCollectionItem& f = refs[i];
        AcrescentarDocReferenciado(r, !f.refNFe.empty(), RotuloChaveReferenciada(f.refNFe), FormatarChaveAcesso(f.refNFe));
        AcrescentarDocReferenciado(r, !f.refCTe.empty(), "CTe Ref.:", FormatarChaveAcesso(f.refCTe));
        AcrescentarDocReferenciado(r, !ECFModRefToStr(f.RefECF.modelo).empty(), "ECF Ref.:",
                                   "modelo: " + ECFModRefToStr(f.RefECF.modelo) + " ECF: " + f.RefECF.nECF +
                                       " COO: " + f.RefECF.nCOO);
        AcrescentarDocReferenciado(r, !f.RefNF.CNPJ.empty(), "NF Ref.:",
                                   "série: " + IntToStr(f.RefNF.serie) + " número: " + IntToStr(f.RefNF.nNF) +
                                       " emit: " + FormatarCNPJouCPF(f.RefNF.CNPJ) + " modelo: " + IntToStr(f.RefNF.modelo));
        AcrescentarDocReferenciado(r, f.RefNFP.nNF > 0, "NFP Ref.:",
                                   "série: " + IntToStr(f.RefNFP.serie) + " número: " + IntToStr(f.RefNFP.nNF) +
                                       " modelo: " + f.RefNFP.modelo + " emit: " + FormatarCNPJouCPF(f.RefNFP.CNPJCPF) +
                                       " IE: " + f.RefNFP.IE + " UF: " + CUFtoUF(f.RefNFP.cUF));
    }
    if (!r.empty()) r += SeparadorDetalhamentos();
    return r;
}

std::string TDEDiVAzDANFEClass::ManterContingencia(const TNFe& nfe) const
{
    const std::string q = CaractereQuebraDeLinha();
    switch (nfe.Ide.tpEmis) {
    case TREVuTipoEmissao::teNormal: return {};
    case TREVuTipoEmissao::teDPEC: {
        const std::string dh = nfe.Ide.dhCont == TDateTime() ? " " : DateTimeToStr(nfe.Ide.dhCont);
        const std::string just = nfe.Ide.xJust.empty() ? " " : nfe.Ide.xJust;
        return "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL" + q +
               "DATA/HORA INÍCIO: " + dh + q + "MOTIVO CONTINGÊNCIA: " + just + q;
    }
    default: return "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS" + q;
    }
}

std::string TDEDiVAzDANFEClass::ManterProtocolo(const TNFe& nfe) const
{
    const TREVuTipoEmissao t = nfe.Ide.tpEmis;
    if ((t != TREVuTipoEmissao::teContingencia && t != TREVuTipoEmissao::teFSDA) || nfe.procNFe.cStat != 100) return {};
    return "PROTOCOLO DE AUTORIZAÇÃO DE USO: " + nfe.procNFe.nProt + " " +
           FormatDateTime("dd/mm/yyyy hh:nn:ss", DhRecbtoNoFusoDaEmissao(nfe)) + CaractereQuebraDeLinha();
}

std::string TDEDiVAzDANFEClass::ManterSuframa(const TNFe& nfe) const
{
    if (nfe.Dest.ISUF.empty() || !ExibeDadosInscricaoSuframa) return {};
    return "INSCRIÇÃO SUFRAMA: " + nfe.Dest.ISUF + CaractereQuebraDeLinha();
}

std::string TDEDiVAzDANFEClass::ManterPagamentos(const TNFe& nfe) const
{
    if (ExibeCampoDePagamento != TdfeInformacoesDePagamento::eipAdicionais || nfe.pag.Count() == 0) return {};
    const std::string inicio = "Pagamento(s): (";
    std::string r;
    for (int i = 0; i < nfe.pag.Count(); ++i) {
        const TpagCollectionItem& p = nfe.pag[i];
        const std::string parte = FormaPagamentoToDescricao(p.tPag, p.xPag) + " R$" + FormatarValorBr(p.vPag.ToDouble());
        if (r.empty()) r = inicio + parte;
        else if (r.find(inicio) != std::string::npos) r += ", " + parte;
        else r += ", " + inicio + parte;
    }
    return r + ")" + SeparadorDetalhamentos();
}

std::string TDEDiVAzDANFEClass::ManterInformacoesDadosAdicionais(const TNFe& nfe) const
{
    const std::string r = ManterProtocolo(nfe) + ManterSuframa(nfe) + ManterPagamentos(nfe) +
                          ManterDocreferenciados(nfe) + ManterInfAdFisco(nfe) + ManterObsFisco(nfe) +
                          ManterProcreferenciado(nfe) + ManterInfContr(nfe) + ManterInfCompl(nfe) +
                          ManterContingencia(nfe);
    return TrocarQuebraDeLinha(r, CaractereQuebraDeLinha(), "\r\n");
}

TDEDiVAzDANFCEClass::TDEDiVAzDANFCEClass(report::IReportService* servico) : TREVuDFeDANFeReport(servico) {}

void TDEDiVAzDANFCEClass::SetImprimeEmUmaLinha(bool value) noexcept
{
    m_umaLinha = value;
    if (value) m_duasLinhas = false;
}

void TDEDiVAzDANFCEClass::SetImprimeEmDuasLinhas(bool value) noexcept
{
    m_duasLinhas = value;
    if (value) m_umaLinha = false;
}

std::string TDEDiVAzDANFCEClass::ManterDescricaoPagamentos(const TpagCollectionItem& pagto) const
{
    const std::string tipo = FormaPagamentoToDescricao(pagto.tPag, pagto.xPag) + " ";
    try {
        const std::string bandeira = BandeiraCartaoToDescricao(pagto.tBand);
        const std::string autorizacao = pagto.cAut.empty() ? std::string() : "- Aut: " + pagto.cAut;
        std::string r;
        if (DescricaoPagamentos.count(TDescricaoPagamento::icaTipo)) r += tipo;
        if (DescricaoPagamentos.count(TDescricaoPagamento::icaBandeira)) r += bandeira + " ";
        if (DescricaoPagamentos.count(TDescricaoPagamento::icaAutorizacao)) r += autorizacao;
        return r;
    } catch (const std::exception&) {
        return tipo;
    }
}
