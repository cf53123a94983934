// The postal-code services that answer in plain text: buscarcep (name=value records), CEP Livre
// (quoted comma-separated values) and ByJG (parts separated by vertical bars).

#include "core/lookups/REVuCEPWS.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* kFaltaLogradouro = "Logradouro, Cidade e UF é obrigatório e deve ser informado!";

std::string Item(const std::vector<std::string>& v, std::size_t i)
{
  return i < v.size() ? v[i] : std::string();
}

// "a=1&b=2" as a map (the first value of each name).
std::map<std::string, std::string> Pares(const std::string& registro)
{
  std::map<std::string, std::string> pares;
  for (const std::string& par : SplitString(registro, '&')) {
    const auto igual = par.find('=');
    if (igual == std::string::npos) continue;
    pares.emplace(par.substr(0, igual), par.substr(igual + 1));
  }
  return pares;
}

std::vector<std::string> Linhas(const std::string& texto)
{
  std::vector<std::string> linhas = SplitString(texto, '\n');
  for (std::string& l : linhas)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return linhas;
}

} // namespace

// --- buscarcep ------------------------------------------------------------------------------------

TREVuWSBuscarCEP::TREVuWSBuscarCEP(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "BuscarCep", "/") {}

void TREVuWSBuscarCEP::BuscarPorCEP(const std::string& ACEP)
{
  ExigirChaveAcesso();
  fOwner.HTTPGet(URL() + "?cep=" + ACEP + "&formato=string&chave=" + fOwner.ChaveAcesso);
  ProcessarResposta();
}

void TREVuWSBuscarCEP::BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                                           const std::string& ALogradouro, const std::string& AUF,
                                           const std::string& ABairro)
{
  ExigirChaveAcesso();
  const std::string cidade = AjustaParam(AMunicipio), rua = AjustaParam(ALogradouro), uf = AjustaParam(AUF);
  if (cidade.empty() || rua.empty() || uf.empty()) throw EREVuCEPException(kFaltaLogradouro);
  std::string url = URL() + "?logradouro=" + rua + "&cidade=" + cidade + "&uf=" + uf;
  const std::string tipo = AjustaParam(ATipo_Logradouro);
  if (!tipo.empty()) url += "&tipo_logradouro=" + tipo;
  // The district is escaped like the other parts: a blank or an "&" in it would break the address.
  const std::string bairro = AjustaParam(ABairro);
  if (!bairro.empty()) url += "&bairro=" + bairro;
  url += "&formato=string&chave=" + AjustaParam(fOwner.ChaveAcesso);
  fOwner.HTTPGet(url);
  ProcessarResposta();
}

void TREVuWSBuscarCEP::ProcessarResposta()
{
  const std::string texto = StringReplace(Resposta(), "&cep=", "\n&cep=", rfReplaceAll);
  for (const std::string& linha : Linhas(texto)) {
    const auto inicio = linha.find("&cep=");
    if (inicio == std::string::npos) continue;
    auto p = Pares(linha.substr(inicio));
    if (p["resultado"] != "1") continue;
    TREVuCEPEndereco& e = NovoEndereco();
    e.CEP = p["cep"];
    e.Tipo_Logradouro = p["tipo_logradouro"];
    e.Logradouro = p["logradouro"];
    e.Complemento = p["complemento"];
    e.Bairro = p["bairro"];
    e.Municipio = p["cidade"];
    e.UF = p["uf"];
    e.IBGE_Municipio = p["ibge_municipio_verificador"];
  }
  ConcluirBusca();
}

// --- CEP Livre ------------------------------------------------------------------------------------

TREVuWSCEPLivre::TREVuWSCEPLivre(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "CepLivre", "/consultar/") {}

void TREVuWSCEPLivre::BuscarPorCEP(const std::string& ACEP)
{
  ExigirChaveAcesso();
  fOwner.HTTPGet(URL() + "cep/" + Trim(fOwner.ChaveAcesso) + "/" + ACEP.substr(0, 5) + "-" +
                 (ACEP.size() > 5 ? ACEP.substr(5, 3) : std::string()) + "/csv");
  ProcessarResposta();
}

void TREVuWSCEPLivre::BuscarPorLogradouro(const std::string&, const std::string&, const std::string& ALogradouro,
                                          const std::string&, const std::string&)
{
  ExigirChaveAcesso();
  const std::string rua = AjustaParam(ALogradouro);
  if (rua.empty()) throw EREVuCEPException(kFaltaLogradouro);
  fOwner.HTTPGet(URL() + "logradouro/" + Trim(fOwner.ChaveAcesso) + "/" + rua + "/csv");
  ProcessarResposta();
}

void TREVuWSCEPLivre::ProcessarResposta()
{
  // Records are glued by two adjacent quotes; the values are split at every comma.
  const std::string texto = StringReplace(Resposta(), "\"\"", "\"\n\"", rfReplaceAll);
  for (const std::string& linha : Linhas(texto)) {
    std::vector<std::string> v = SplitString(linha, ',');
    for (std::string& s : v) {
      if (!s.empty() && s.front() == '"') s.erase(0, 1);
      if (!s.empty() && s.back() == '"') s.pop_back();
    }
    if (v.size() < 9 || v[8].size() != 8 || !std::all_of(v[8].begin(), v[8].end(), ::isdigit)) continue;
    TREVuCEPEndereco& e = NovoEndereco();
    e.CEP = v[8];
    e.Tipo_Logradouro = v[0];
    e.Logradouro = v[2];
    e.Bairro = v[3];
    e.Municipio = v[4];
    e.UF = v[5];
    e.IBGE_Municipio = v[7];
  }
  ConcluirBusca();
}

// --- ByJG -----------------------------------------------------------------------------------------

TREVuWSByJG::TREVuWSByJG(TREVuCEP& AOwner) : TREVuCEPWSClass(AOwner, "ByJG", "/site/webservice.php/ws/cep") {}

// The user and the password are escaped: a password with "&", "#" or "+" would otherwise be cut or
// changed on its way.
void TREVuWSByJG::BuscarPorCEP(const std::string& ACEP)
{
  ExigirUsuarioSenha();
  FCepBusca = ACEP;
  fOwner.HTTPGet(URL() + "?httpmethod=obterlogradouroauth&cep=" + ACEP + "&usuario=" + AjustaParam(fOwner.Usuario) +
                 "&senha=" + AjustaParam(fOwner.Senha));
  ProcessarRespostaCEP();
}

void TREVuWSByJG::BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                                      const std::string& ALogradouro, const std::string& AUF, const std::string&)
{
  ExigirUsuarioSenha();
  const std::string cidade = AjustaParam(AMunicipio), rua = AjustaParam(ATipo_Logradouro + " " + ALogradouro),
                    uf = AjustaParam(AUF);
  if (cidade.empty() || rua.empty() || uf.empty()) throw EREVuCEPException(kFaltaLogradouro);
  fOwner.HTTPGet(URL() + "?httpmethod=obterCEPAuth&logradouro=" + rua + "&localidade=" + cidade + "&UF=" + uf +
                 "&usuario=" + AjustaParam(fOwner.Usuario) + "&senha=" + AjustaParam(fOwner.Senha));
  ProcessarRespostaLogradouro();
}

// "Rua Fulano - lado par": type "Rua", street "Fulano", complement "lado par".
// The part is trimmed first: in the records of a street search it follows a comma and a blank.
void TREVuWSByJG::LerRuaEComplemento(const std::string& parte, TREVuCEPEndereco& e) const
{
  const std::string parteRua = Trim(parte);
  const auto branco = parteRua.find(' ');
  const std::string tipo = branco == std::string::npos ? std::string() : parteRua.substr(0, branco);
  const auto hifen = parteRua.find('-');
  const std::string ruaComTipo = parteRua.substr(0, hifen);
  e.Tipo_Logradouro = Trim(tipo);
  e.Logradouro = Trim(ruaComTipo.substr(std::min(tipo.size(), ruaComTipo.size())));
  e.Complemento = hifen == std::string::npos ? std::string() : Trim(parteRua.substr(hifen + 1));
}

// The street part, district, city, state and IBGE code from `campos[inicio]` on.
void TREVuWSByJG::LerRegistro(const std::string& cep, const std::vector<std::string>& campos, std::size_t inicio,
                              TREVuCEPEndereco& e) const
{
  e.CEP = cep;
  LerRuaEComplemento(Item(campos, inicio), e);
  e.Bairro = Trim(Item(campos, inicio + 1));
  e.Municipio = Trim(Item(campos, inicio + 2));
  e.UF = Trim(Item(campos, inicio + 3));
  e.IBGE_Municipio = Trim(Item(campos, inicio + 4));
}

void TREVuWSByJG::ProcessarRespostaCEP()
{
  const std::vector<std::string> partes = SplitString(Resposta(), '|');
  const std::string segunda = Trim(Item(partes, 1));
  if (!SameText(segunda, "Cep " + FCepBusca + " não encontrado") &&
      !SameText(segunda, "CEP não está no formato 00000-000 ou 00000000")) {
    const std::vector<std::string> campos = SplitString(StringReplace(segunda, "'", "", rfReplaceAll), ',');
    LerRegistro(FCepBusca, campos, 0, NovoEndereco());
  }
  ConcluirBusca();
}

void TREVuWSByJG::ProcessarRespostaLogradouro()
{
  const std::vector<std::string> partes = SplitString(Resposta(), '|');
  if (!SameText(Trim(Item(partes, 2)), "Logradouro não encontrado")) {
    const int n = StrToIntDef(Trim(Item(partes, 1)), 0);
    for (std::size_t i = 2; i < partes.size() && i < static_cast<std::size_t>(n) + 2; ++i) {
      const std::vector<std::string> campos = SplitString(partes[i], ',');
      const std::string cep = Trim(Item(campos, 0));
      if (cep == "00000000") break;
      LerRegistro(cep, campos, 1, NovoEndereco());
    }
  }
  ConcluirBusca();
}
