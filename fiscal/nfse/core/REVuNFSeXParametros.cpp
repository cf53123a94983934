#include "fiscal/nfse/core/REVuNFSeXParametros.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace nfse {

namespace {

// The name of a "name=value" piece; false for a piece without "=".
bool NomeDoPar(std::string_view par, std::string_view& nome)
{
    const std::size_t igual = par.find('=');
    if (igual == std::string_view::npos)
        return false;
    nome = par.substr(0, igual);
    return true;
}

std::string Ler(const TMemIniFile& ini, std::string_view secao, std::string_view chave, std::string_view def = {})
{
    return ini.ReadString(secao, chave, def);
}

void CarregarUrls(TWebserviceInfo& w, const TMemIniFile& ini, std::string_view secao, const std::string& prefixo)
{
    w.Recepcionar = Ler(ini, secao, prefixo + "Recepcionar");
    const std::string& r = w.Recepcionar;
    auto servico = [&](std::string& campo, const char* nome) { campo = Ler(ini, secao, prefixo + nome, r); };
    servico(w.ConsultarSituacao, "ConsultarSituacao");
    servico(w.ConsultarLote, "ConsultarLote");
    servico(w.ConsultarNFSeRps, "ConsultarNFSeRps");
    servico(w.ConsultarNFSe, "ConsultarNFSe");
    servico(w.ConsultarLinkNFSe, "ConsultarLinkNFSe");
    servico(w.CancelarNFSe, "CancelarNFSe");
    servico(w.GerarNFSe, "GerarNFSe");
    servico(w.RecepcionarSincrono, "RecepcionarSincrono");
    servico(w.SubstituirNFSe, "SubstituirNFSe");
    servico(w.AbrirSessao, "AbrirSessao");
    servico(w.FecharSessao, "FecharSessao");
    servico(w.GerarToken, "GerarToken");
    servico(w.EnviarEvento, "EnviarEvento");
    servico(w.ConsultarEvento, "ConsultarEvento");
    servico(w.ConsultarDFe, "ConsultarDFe");
    servico(w.ConsultarParam, "ConsultarParam");
    servico(w.ObterDANFSE, "ObterDANFSE");
    servico(w.ConsultarNFSePorChave, "ConsultarNFSePorChave");
    servico(w.ConsultarNFSePorFaixa, "ConsultarNFSePorFaixa");
    servico(w.ConsultarNFSeServicoPrestado, "ConsultarNFSeServicoPrestado");
    servico(w.ConsultarNFSeServicoTomado, "ConsultarNFSeServicoTomado");
    servico(w.TesteEnvio, "TesteEnvio");
    servico(w.ConsultarSeqRps, "ConsultarSeqRps");
}

void CarregarAPIPadraoNacional(TWebserviceInfo& w, const TMemIniFile& ini, std::string_view servico,
                               const std::string& prefixo)
{
    constexpr const char* kSecao = "PadraoNacional";
    auto ler = [&](const char* nome) { return Ler(ini, kSecao, prefixo + nome); };
    switch (StrToServicoAPIPadraoNacional(servico)) {
    case TServicoAPIPadraoNacional::sapnConsultarNFSeRPS: w.ConsultarNFSeRps = ler("ConsultarNFSeRps"); break;
    case TServicoAPIPadraoNacional::sapnConsultarNFSePorChave:
        w.ConsultarNFSePorChave = ler("ConsultarNFSePorChave");
        break;
    case TServicoAPIPadraoNacional::sapnEnviarEvento: w.EnviarEvento = ler("EnviarEvento"); break;
    case TServicoAPIPadraoNacional::sapnConsultarEvento: w.ConsultarEvento = ler("ConsultarEvento"); break;
    case TServicoAPIPadraoNacional::sapnConsultarDFe: w.ConsultarDFe = ler("ConsultarDFe"); break;
    case TServicoAPIPadraoNacional::sapnConsultarParam: w.ConsultarParam = ler("ConsultarParam"); break;
    case TServicoAPIPadraoNacional::sapnObterDANFSE: w.ObterDANFSE = ler("ObterDANFSE"); break;
    }
}

}  // namespace

// --- TREVuNFSeXConfigParams ----------------------------------------------------------------------

void TREVuNFSeXConfigParams::SetAsString(std::string_view texto)
{
    if (texto == m_asString)
        return;
    m_asString = Trim(texto);
    const std::string pares = StringReplace(m_asString, ":", "=", rfReplaceAll);
    std::size_t inicio = 0;
    while (true) {
        const std::size_t barra = pares.find('|', inicio);
        m_pares.push_back(pares.substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio));
        if (barra == std::string::npos)
            break;
        inicio = barra + 1;
    }
}

bool TREVuNFSeXConfigParams::TemParametro(std::string_view nome) const
{
    const std::string procurado = Trim(nome);
    std::string_view n;
    for (const std::string& par : m_pares)
        if (NomeDoPar(par, n) && SameText(n, procurado))
            return true;
    return false;
}

std::string TREVuNFSeXConfigParams::ValorParametro(std::string_view nome) const
{
    std::string_view n;
    for (const std::string& par : m_pares)
        if (NomeDoPar(par, n) && SameText(n, nome))
            return par.substr(n.size() + 1);
    return {};
}

bool TREVuNFSeXConfigParams::ParamTemValor(std::string_view nome, std::string_view valor) const
{
    return LowerCase(ValorParametro(nome)).find(LowerCase(valor)) != std::string::npos;
}

// --- TConfigGeral --------------------------------------------------------------------------------

void TConfigGeral::LoadParams(const TMemIniFile& ini, std::string_view secao)
{
    Params.SetAsString(Ler(ini, secao, "Params"));
}

// --- TConfigWebServices --------------------------------------------------------------------------

void TConfigWebServices::LoadUrlProducao(const TMemIniFile& ini, std::string_view secao)
{
    CarregarUrls(Producao, ini, secao, "Pro");
}

void TConfigWebServices::LoadUrlHomologacao(const TMemIniFile& ini, std::string_view secao)
{
    CarregarUrls(Homologacao, ini, secao, "Hom");
}

void TConfigWebServices::LoadLinkUrlProducao(const TMemIniFile& ini, std::string_view secao)
{
    Producao.LinkURL = Ler(ini, secao, "ProLinkURL");
}

void TConfigWebServices::LoadLinkUrlHomologacao(const TMemIniFile& ini, std::string_view secao)
{
    Homologacao.LinkURL = Ler(ini, secao, "HomLinkURL");
}

void TConfigWebServices::LoadNameSpaceProducao(const TMemIniFile& ini, std::string_view secao)
{
    Producao.NameSpace = Ler(ini, secao, "ProNameSpace");
}

void TConfigWebServices::LoadNameSpaceHomologacao(const TMemIniFile& ini, std::string_view secao)
{
    Homologacao.NameSpace = Ler(ini, secao, "HomNameSpace");
}

void TConfigWebServices::LoadXMLNameSpaceProducao(const TMemIniFile& ini, std::string_view secao)
{
    Producao.XMLNameSpace = Ler(ini, secao, "ProXMLNameSpace");
}

void TConfigWebServices::LoadXMLNameSpaceHomologacao(const TMemIniFile& ini, std::string_view secao)
{
    Homologacao.XMLNameSpace = Ler(ini, secao, "HomXMLNameSpace");
}

void TConfigWebServices::LoadSoapActionProducao(const TMemIniFile& ini, std::string_view secao)
{
    Producao.SoapAction = Ler(ini, secao, "ProSoapAction");
}

void TConfigWebServices::LoadSoapActionHomologacao(const TMemIniFile& ini, std::string_view secao)
{
    Homologacao.SoapAction = Ler(ini, secao, "HomSoapAction");
}

void TConfigWebServices::LoadUrlProducaoAPIPadraoNacional(const TMemIniFile& ini, std::string_view servico)
{
    CarregarAPIPadraoNacional(Producao, ini, servico, "Pro");
}

void TConfigWebServices::LoadUrlHomologacaoAPIPadraoNacional(const TMemIniFile& ini, std::string_view servico)
{
    CarregarAPIPadraoNacional(Homologacao, ini, servico, "Hom");
}

// --- Element and schema lists ----------------------------------------------------------------------

std::vector<TDocElement*> TConfigMsgDados::Elementos()
{
    return {&XmlRps, &LoteRps, &LoteRpsSincrono, &ConsultarSituacao, &ConsultarLote, &ConsultarNFSeRps,
            &ConsultarNFSe, &ConsultarNFSePorChave, &ConsultarNFSePorFaixa, &ConsultarNFSeServicoPrestado,
            &ConsultarNFSeServicoTomado, &ConsultarLinkNFSe, &CancelarNFSe, &GerarNFSe, &SubstituirNFSe,
            &AbrirSessao, &FecharSessao, &GerarToken, &EnviarEvento, &ConsultarEvento, &ConsultarDFe,
            &ConsultarParam, &ConsultarSeqRps, &ObterDANFSE};
}

std::vector<std::string*> TConfigSchemas::Nomes()
{
    return {&Recepcionar, &ConsultarSituacao, &ConsultarLote, &ConsultarNFSeRps, &ConsultarNFSe,
            &ConsultarNFSePorChave, &ConsultarNFSePorFaixa, &ConsultarNFSeServicoPrestado,
            &ConsultarNFSeServicoTomado, &CancelarNFSe, &GerarNFSe, &RecepcionarSincrono, &SubstituirNFSe,
            &AbrirSessao, &FecharSessao, &Teste, &GerarToken, &EnviarEvento, &ConsultarEvento, &ConsultarDFe,
            &ConsultarParam, &ConsultarSeqRps, &ConsultarLinkNFSe, &ObterDANFSE};
}

}  // namespace nfse
