#include "core/lookups/REVuCEP.h"

#include "core/lookups/REVuCEPWS.h"

#include "fiscal/common/dfe/REVuIBGEWeb.h"
#include "platform/rtl/SysUtils.h"

std::string TREVuCEPEndereco::IBGE_UF() const
{
  return IBGE_Municipio.substr(0, 2);
}

TREVuCEPEndereco& TREVuCEPEnderecos::New()
{
  m_itens.push_back(std::make_unique<TREVuCEPEndereco>());
  return *m_itens.back();
}

int TREVuCEPEnderecos::Add(std::unique_ptr<TREVuCEPEndereco> endereco)
{
  if (!endereco) endereco = std::make_unique<TREVuCEPEndereco>();
  m_itens.push_back(std::move(endereco));
  return Count() - 1;
}

TREVuCEPEndereco& TREVuCEPEnderecos::Objects(int indice) const
{
  if (indice < 0 || indice >= Count())
    throw Exception("Endereço " + std::to_string(indice) + " fora da lista de " + std::to_string(Count()));
  return *m_itens[static_cast<std::size_t>(indice)];
}

void TREVuCEPEnderecos::SetObject(int indice, std::unique_ptr<TREVuCEPEndereco> endereco)
{
  Objects(indice);
  m_itens[static_cast<std::size_t>(indice)] = endereco ? std::move(endereco) : std::make_unique<TREVuCEPEndereco>();
}

TREVuCEP::TREVuCEP() : IBGEUrl(kREVuIBGEUrlBase), m_adaptador(CriarAdaptadorCEP(TREVuCEPWebService::wsNenhum, *this)) {}

TREVuCEP::~TREVuCEP() = default;

void TREVuCEP::SetWebService(TREVuCEPWebService valor)
{
  if (valor == m_webService) return;
  m_adaptador.reset();
  m_adaptador = CriarAdaptadorCEP(valor, *this);
  m_webService = valor;
}

std::string TREVuCEP::URL() const
{
  return m_adaptador->URL();
}

std::string TREVuCEP::Host(std::string_view servico) const
{
  for (const auto& [nome, host] : m_hosts)
    if (SameText(nome, servico)) return host;
  for (const TREVuCEPServico& s : ServicosCEP())
    if (SameText(s.Nome, servico)) return s.HostPadrao;
  return {};
}

void TREVuCEP::SetHost(std::string_view servico, std::string host)
{
  while (!host.empty() && host.back() == '/') host.pop_back();
  for (auto& [nome, atual] : m_hosts)
    if (SameText(nome, servico)) {
      atual = std::move(host);
      return;
    }
  m_hosts.emplace_back(std::string(servico), std::move(host));
}

std::vector<std::string> TREVuCEP::Segredos() const
{
  return {ChaveAcesso, Usuario, Senha, ProxyPass};
}

template <class F>
int TREVuCEP::Buscar(F&& busca)
{
  m_enderecos.Clear();
  try {
    busca(*m_adaptador);
  } catch (...) {
    // A lookup that fails hands back no address, not the part read before the failure.
    m_enderecos.Clear();
    throw;
  }
  return m_enderecos.Count();
}

int TREVuCEP::BuscarPorCEP(std::string_view ACEP)
{
  m_enderecos.Clear();
  const std::string digitos = Trim(OnlyNumber(ACEP));
  if (digitos.empty()) throw EREVuCEPException("CEP é obrigatório e deve ser informado!");
  return Buscar([&](TREVuCEPWSClass& a) { a.BuscarPorCEP(digitos); });
}

int TREVuCEP::BuscarPorLogradouro(std::string_view ACidade, std::string_view ATipo_Logradouro,
                                  std::string_view ALogradouro, std::string_view AUF, std::string_view ABairro)
{
  return Buscar([&](TREVuCEPWSClass& a) {
    a.BuscarPorLogradouro(std::string(ACidade), std::string(ATipo_Logradouro), std::string(ALogradouro),
                          std::string(AUF), std::string(ABairro));
  });
}
