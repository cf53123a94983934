#include "core/lookups/REVuCEPWS.h"

#include "platform/rtl/SysUtils.h"

namespace {

using TFabrica = std::unique_ptr<TREVuCEPWSClass> (*)(TREVuCEP&);

template <class T>
std::unique_ptr<TREVuCEPWSClass> Criar(TREVuCEP& owner)
{
  return std::make_unique<T>(owner);
}

struct TAdaptador {
  TREVuCEPServico Servico;
  TFabrica Fabrica;
};

// One line per service: its value, the name of its settings, its default host and its adapter.
const TAdaptador kAdaptadores[] = {
    {{TREVuCEPWebService::wsBuscarCep, "BuscarCep", "https://www.buscarcep.com.br"}, Criar<TREVuWSBuscarCEP>},
    {{TREVuCEPWebService::wsCepLivre, "CepLivre", "https://ceplivre.com.br"}, Criar<TREVuWSCEPLivre>},
    {{TREVuCEPWebService::wsRepublicaVirtual, "RepublicaVirtual", "https://cep.republicavirtual.com.br"},
     Criar<TREVuWSRepublicaVirtual>},
    {{TREVuCEPWebService::wsBases4you, "Bases4you", "https://www.bases4you.com"}, Criar<TREVuWSBases4you>},
    {{TREVuCEPWebService::wsRNSolucoes, "RNSolucoes", "https://www.rnsolucoes.com.br"}, Criar<TREVuWSRNSolucoes>},
    {{TREVuCEPWebService::wsKingHost, "KingHost", "https://webservice.kinghost.net"}, Criar<TREVuWSKingHost>},
    {{TREVuCEPWebService::wsByJG, "ByJG", "https://www.byjg.com.br"}, Criar<TREVuWSByJG>},
    {{TREVuCEPWebService::wsCorreios, "CorreiosSIGEP", "https://apps.correios.com.br"}, Criar<TREVuWSCorreiosSIGEP>},
    {{TREVuCEPWebService::wsDevMedia, "DevMedia", "https://www.devmedia.com.br"}, Criar<TREVuWSDevMedia>},
    {{TREVuCEPWebService::wsViaCep, "ViaCep", "https://viacep.com.br"}, Criar<TREVuWSViaCEP>},
    {{TREVuCEPWebService::wsCorreiosSIGEP, "CorreiosSIGEP", "https://apps.correios.com.br"},
     Criar<TREVuWSCorreiosSIGEP>},
    {{TREVuCEPWebService::wsCepAberto, "CepAberto", "https://www.cepaberto.com"}, Criar<TREVuWSCEPAberto>},
    {{TREVuCEPWebService::wsWSCep, "WSCep", "https://api.wscep.com"}, Criar<TREVuWSWSCEP>},
    {{TREVuCEPWebService::wsOpenCep, "OpenCep", "https://opencep.com"}, Criar<TREVuWSOpenCEP>},
    {{TREVuCEPWebService::wsBrasilAPI, "BrasilAPI", "https://brasilapi.com.br"}, Criar<TREVuWSBrasilAPI>},
    {{TREVuCEPWebService::wsCepAwesomeAPI, "CepAwesomeAPI", "https://cep.awesomeapi.com.br"},
     Criar<TREVuWSCepAwesomeAPI>},
};


} // namespace

const std::vector<TREVuCEPServico>& ServicosCEP()
{
  static const std::vector<TREVuCEPServico> servicos = [] {
    std::vector<TREVuCEPServico> v;
    for (const TAdaptador& a : kAdaptadores) v.push_back(a.Servico);
    return v;
  }();
  return servicos;
}

std::unique_ptr<TREVuCEPWSClass> CriarAdaptadorCEP(TREVuCEPWebService ws, TREVuCEP& owner)
{
  for (const TAdaptador& a : kAdaptadores)
    if (a.Servico.WebService == ws) return a.Fabrica(owner);
  return std::make_unique<TREVuCEPWSClass>(owner);
}

TREVuCEPWSClass::TREVuCEPWSClass(TREVuCEP& AOwner) : fOwner(AOwner) {}

TREVuCEPWSClass::TREVuCEPWSClass(TREVuCEP& AOwner, const char* servico, std::string caminho)
    : fOwner(AOwner), m_servico(servico), m_caminho(std::move(caminho))
{
}

TREVuCEPWSClass::~TREVuCEPWSClass() = default;

std::string TREVuCEPWSClass::URL() const
{
  return m_servico ? fOwner.Host(m_servico) + m_caminho : std::string();
}

void TREVuCEPWSClass::BuscarPorCEP(const std::string&)
{
  MetodoNaoImplementado("BuscarPorCEP");
}

void TREVuCEPWSClass::BuscarPorLogradouro(const std::string&, const std::string&, const std::string&,
                                          const std::string&, const std::string&)
{
  MetodoNaoImplementado("BuscarPorLogradouro");
}

void TREVuCEPWSClass::MetodoNaoImplementado(const std::string& AMetodo) const
{
  throw EREVuCEPException("WebService " + ClassName() + " não implementa o método: " + AMetodo);
}

void TREVuCEPWSClass::ExigirChaveAcesso() const
{
  if (fOwner.ChaveAcesso.empty())
    throw EREVuCEPException("Chave de Autenticação é obrigatório e deve ser informado!");
}

void TREVuCEPWSClass::ExigirUsuarioSenha() const
{
  if (fOwner.Usuario.empty()) throw EREVuCEPException("Usuario é obrigatório e deve ser informado!");
  if (fOwner.Senha.empty()) throw EREVuCEPException("Senha é obrigatório e deve ser informado!");
}

void TREVuCEPWSClass::ExigirCEP(const std::string& ACEP) const
{
  if (ACEP.empty()) throw EREVuCEPException("CEP é obrigatório e deve ser informado!");
}

void TREVuCEPWSClass::ConcluirBusca()
{
  if (fOwner.OnBuscaEfetuada) fOwner.OnBuscaEfetuada(*this);
}

TREVuCEPEndereco& TREVuCEPWSClass::NovoEndereco()
{
  return fOwner.Enderecos().New();
}

std::string TREVuCEPWSClass::Resposta() const
{
  return fOwner.RespostaTexto();
}

void TREVuCEPWSClass::RespostaInesperada(const std::string& motivo) const
{
  throw EREVuCEPException("Resposta inválida do WebService " + std::string(m_servico ? m_servico : "") + ": " + motivo);
}

xml::TXmlDocument TREVuCEPWSClass::LerXml(std::string_view texto) const
{
  // The text has been decoded already: a declaration naming another encoding would decode it twice.
  std::string_view t = texto;
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  if (t.substr(0, 5) == "<?xml") {
    const auto fim = t.find("?>");
    t.remove_prefix(fim == std::string_view::npos ? t.size() : fim + 2);
  }
  try {
    return xml::TXmlDocument::Parse(t);
  } catch (const xml::EXmlError& e) {
    RespostaInesperada(e.Message());
  }
}

TREVuJsonValor TREVuCEPWSClass::LerJson(std::string_view texto) const
{
  try {
    return TREVuJsonValor::Ler(texto);
  } catch (const EREVuJsonException& e) {
    RespostaInesperada(e.Message());
  }
}

TREVuJsonValor TREVuCEPWSClass::LerObjetoJson(std::string_view texto) const
{
  TREVuJsonValor json = LerJson(texto);
  if (!json.IsObjeto()) RespostaInesperada("a resposta não é um objeto");
  return json;
}

xml::TXmlNode AcharTagXml(const xml::TXmlNode& no, std::string_view nome)
{
  if (!no) return {};
  if (SameText(no.Name(), nome)) return no;
  for (const xml::TXmlNode& filho : no.Children())
    if (xml::TXmlNode achado = AcharTagXml(filho, nome)) return achado;
  return {};
}

std::string LerTagXml(const xml::TXmlNode& no, std::string_view nome)
{
  const xml::TXmlNode achado = AcharTagXml(no, nome);
  return achado ? achado.Text() : std::string();
}

std::string TextoJson(const TREVuJsonValor& valor)
{
  return SubstituirEntidadesHTML(valor.AsTexto());
}
