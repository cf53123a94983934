#include "fiscal/nfse/testing/NFSeProvedorTeste.h"

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "platform/rtl/SysUtils.h"

namespace nfse_teste {

using namespace nfse;

namespace {

constexpr auto S = TREVuTipoCampo::tcStr;
constexpr auto I = TREVuTipoCampo::tcInt;
constexpr auto D2 = TREVuTipoCampo::tcDe2;

}  // namespace

void TNFSeWTeste::Configuracao()
{
    TNFSeWClass::Configuracao();
    FormatoItemListaServico = TFormatoItemListaServico::filsSemFormatacao;
    FormatoAliq = TREVuTipoCampo::tcDe2;
}

std::string TNFSeWTeste::IdDPS() const
{
    const std::string cnpj = PadLeft(OnlyNumber(NFSe->Prestador.IdentificacaoPrestador.CpfCnpj), 14, '0');
    return "DPS" + PadLeft(IntToStr(CodMunEmit), 7, '0') + "2" + cnpj +
           PadLeft(OnlyNumber(NFSe->IdentificacaoRps.Serie), 5, '0') +
           PadLeft(OnlyNumber(NFSe->IdentificacaoRps.Numero), 15, '0');
}

bool TNFSeWTeste::GerarXml()
{
    if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum) ConsolidarItensServico();
    CarregarIniParamsTab(true);
    TNFSe& n = *NFSe;
    xml::TXmlNode dps = CreateElement({}, "DPS", kNameSpaceDPS);
    dps.SetAttribute("versao", "1.00");
    xml::TXmlNode inf = CreateElement(dps, "infDPS");
    NFSe->InfID.ID = IdDPS();
    inf.SetAttribute("Id", NFSe->InfID.ID);
    AddNode(inf, S, "#1", "tpAmb", 1, 1, 1, Ambiente == TREVuTipoAmbiente::taProducao ? "1" : "2");
    AddNode(inf, S, "#1", "dhEmi", 25, 25, 1, DataHoraComFuso(n.DataEmissao, CodMunEmit / 100000));
    AddNode(inf, S, "#1", "verAplic", 1, 20, 1, n.verAplic);
    AddNode(inf, S, "#1", "serie", 1, 5, 1, n.IdentificacaoRps.Serie);
    AddNode(inf, S, "#1", "nDPS", 1, 15, 1, n.IdentificacaoRps.Numero);
    AddNode(inf, TREVuTipoCampo::tcDat, "#1", "dCompet", 10, 10, 1, n.Competencia);
    AddNode(inf, S, "#1", "tpEmit", 1, 1, 1, "1");
    AddNode(inf, I, "#1", "cLocEmi", 7, 7, 1, CodMunEmit);

    xml::TXmlNode prest = CreateElement(inf, "prest");
    AddNode(prest, S, "#1", "CNPJ", 14, 14, 1, OnlyNumber(n.Prestador.IdentificacaoPrestador.CpfCnpj));
    xml::TXmlNode reg = CreateElement(prest, "regTrib");
    AddNode(reg, S, "#1", "opSimpNac", 1, 1, 1, n.OptanteSimplesNacional == TnfseSimNao::snSim ? "3" : "1");
    AddNode(reg, S, "#1", "regEspTrib", 1, 1, 1, "0");

    xml::TXmlNode serv = CreateElement(inf, "serv");
    xml::TXmlNode loc = CreateElement(serv, "locPrest");
    AddNode(loc, I, "#1", "cLocPrestacao", 7, 7, 1, CodMunEmit);
    xml::TXmlNode cServ = CreateElement(serv, "cServ");
    AddNode(cServ, S, "#1", "cTribNac", 6, 6, 1,
            FormatarItemServico(n.Servico.ItemListaServico, TFormatoItemListaServico::filsSemFormatacao));
    AddNode(cServ, S, "#1", "xDescServ", 1, 2000, 1, n.Servico.Discriminacao, "", false);

    xml::TXmlNode val = CreateElement(inf, "valores");
    xml::TXmlNode vServPrest = CreateElement(val, "vServPrest");
    AddNode(vServPrest, D2, "#1", "vServ", 1, 15, 1, n.Servico.Valores.ValorServicos);
    xml::TXmlNode trib = CreateElement(val, "trib");
    xml::TXmlNode tribMun = CreateElement(trib, "tribMun");
    AddNode(tribMun, S, "#1", "tribISSQN", 1, 1, 1, "1");
    AddNode(tribMun, S, "#1", "tpRetISSQN", 1, 1, 1, "1");
    xml::TXmlNode totTrib = CreateElement(trib, "totTrib");
    AddNode(totTrib, S, "#1", "indTotTrib", 1, 1, 1, "0");
    return true;
}

bool TNFSeRTeste::LerXml()
{
    FpQuebradeLinha = Owner().ConfigGeral().QuebradeLinha;
    if (Arquivo.empty()) throw EREVuNFSeException(kArquivoXmlNaoCarregado);
    CarregarIniParamsTab(true);
    Arquivo = NormatizarXml(Arquivo);
    tpXML = VerificarSeNFSe(Arquivo) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    CarregarDocumento();
    xml::TXmlNode raiz = Document().Root();
    if (!raiz) throw EREVuNFSeException(kArquivoXmlVazio);
    NFSe->Clear();
    NFSe->tpXML = tpXML;
    xml::TXmlNode inf = raiz.FindChild("infDPS");
    if (!inf) return false;
    auto texto = [&](xml::TXmlNode no, const char* nome) {
        return ObterConteudo(no.FindChild(nome), TREVuTipoCampo::tcStr).AsString();
    };
    NFSe->InfID.ID = inf.Attribute("Id");
    NFSe->IdentificacaoRps.Serie = texto(inf, "serie");
    NFSe->IdentificacaoRps.Numero = texto(inf, "nDPS");
    NFSe->cLocEmi = texto(inf, "cLocEmi");
    NFSe->Competencia = ObterConteudo(inf.FindChild("dCompet"), TREVuTipoCampo::tcDat).AsDateTime();
    NFSe->Prestador.IdentificacaoPrestador.CpfCnpj = ObterCNPJCPF(inf.FindChild("prest"));
    xml::TXmlNode cServ = inf.FindPath("serv/cServ");
    NFSe->Servico.ItemListaServico = NormatizarItemListaServico(texto(cServ, "cTribNac"));
    NFSe->Servico.Discriminacao = texto(cServ, "xDescServ");
    NFSe->Servico.Valores.ValorServicos =
        ObterConteudo(inf.FindPath("valores/vServPrest/vServ"), TREVuTipoCampo::tcDe2).AsCurrency();
    LerDiscriminacao(NFSe->Servico.Discriminacao);
    return true;
}

std::unique_ptr<TNFSeWTeste> TProvedorNFSeTeste::CriarEscritor(TNFSe& nfse)
{
    auto w = CriarEscritorNFSe<TNFSeWTeste>(*this, nfse);
    TConfiguracoesNFSe& c = Dono().ConfiguracoesNFSe();
    w->Ambiente = ConfigGeral().Ambiente;
    w->CodMunEmit = c.Geral.CodigoMunicipio();
    w->Provedor = c.Geral.Provedor;
    w->IniParams = &c.Geral.PIniParams();
    w->FormatoDiscriminacao = c.Geral.FormatoDiscriminacao;
    w->Opcoes().FusoHorario = FusoHorarioDFe(Dono());
    return w;
}

std::unique_ptr<TNFSeRTeste> TProvedorNFSeTeste::CriarLeitor(TNFSe& nfse)
{
    auto r = CriarLeitorNFSe<TNFSeRTeste>(*this, nfse);
    TConfiguracoesNFSe& c = Dono().ConfiguracoesNFSe();
    r->Ambiente = ConfigGeral().Ambiente;
    r->Provedor = c.Geral.Provedor;
    r->IniParams = &c.Geral.PIniParams();
    return r;
}

bool TProvedorNFSeTeste::GerarXml(TNFSe& nfse, std::string& xmlRps, std::string& alertas)
{
    auto w = CriarEscritor(nfse);
    const bool ok = w->GerarXml();
    xmlRps = w->ConteudoTxt().empty() ? w->Document().Xml() : w->ConteudoTxt();
    alertas = w->ListaDeAlertas.Text();
    return ok;
}

bool TProvedorNFSeTeste::LerXML(const std::string& xml, TNFSe& nfse, TtpXML& tipo, std::string& xmlTratado)
{
    auto r = CriarLeitor(nfse);
    r->Arquivo = xml;
    const bool ok = r->LerXml();
    tipo = r->tpXML;
    xmlTratado = r->Arquivo;
    if (nfse.Tomador.RazaoSocial.empty()) nfse.Tomador.RazaoSocial = "Tomador Não Identificado";
    return ok;
}

std::string TProvedorNFSeTeste::GerarIni(TNFSe& nfse)
{
    auto w = CriarEscritor(nfse);
    w->Opcoes().GerarTodasSecoes = Dono().ConfiguracoesNFSe().Geral.GerarTodasSecoes;
    w->Opcoes().Documentar = Dono().ConfiguracoesNFSe().Geral.Documentar;
    return w->GerarIni();
}

bool TProvedorNFSeTeste::LerIni(const std::string& ini, TNFSe& nfse)
{
    auto r = CriarLeitor(nfse);
    r->Arquivo = ini;
    return r->LerIni();
}

std::unique_ptr<IREVuNFSeXProvider> FabricaProvedorNFSeTeste(TREVuNFSeX& dono)
{
    return CriarProvedor<TProvedorNFSeTeste>(dono);
}

}  // namespace nfse_teste
