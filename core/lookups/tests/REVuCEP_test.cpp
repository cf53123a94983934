#include "core/lookups/REVuCEP.h"

#include "core/lookups/REVuCEPWS.h"

#include "platform/rtl/SysUtils.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace cep_teste {

namespace {

using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;
using quelvar::testing::UnusedLocalPort;
using WS = TREVuCEPWebService;

// The component with every service's host at a local fake, counting the replies it reports.
struct TFakeCEP {
  TTestHttpsServer server;
  TREVuCEP cep;
  int eventos = 0;
  TFakeCEP()
  {
    cep.CaPem = TTestPki::Shared().Ca().CertPem;
    cep.TimeOut = 5000;
    for (const TREVuCEPServico& s : ServicosCEP()) cep.SetHost(s.Nome, server.Url(""));
    cep.OnBuscaEfetuada = [this](TREVuCEPWSClass& sender) {
      EXPECT_EQ(&sender, &cep.Adaptador());
      ++eventos;
    };
  }
  // The addresses as "CEP|Tipo|Logradouro|Complemento|Bairro|Municipio|UF|IBGE|Alt|Lat|Lng".
  std::vector<std::string> Enderecos() const
  {
    std::vector<std::string> v;
    auto& lista = const_cast<TREVuCEP&>(cep).Enderecos();
    for (int i = 0; i < lista.Count(); ++i) {
      const TREVuCEPEndereco& e = lista.Objects(i);
      v.push_back(e.CEP + "|" + e.Tipo_Logradouro + "|" + e.Logradouro + "|" + e.Complemento + "|" + e.Bairro + "|" +
                  e.Municipio + "|" + e.UF + "|" + e.IBGE_Municipio + "|" + e.Altitude + "|" + e.Latitude + "|" +
                  e.Longitude);
    }
    return v;
  }
};

// What a lookup asks: a CEP as typed, or a street.
struct TBusca {
  std::optional<std::string> cep;
  std::string cidade, tipo, rua, uf, bairro;
};
TBusca PorCEP(std::string cep) { return {std::move(cep)}; }
TBusca PorRua(std::string cidade, std::string tipo, std::string rua, std::string uf, std::string bairro = "")
{
  return {std::nullopt, std::move(cidade), std::move(tipo), std::move(rua), std::move(uf), std::move(bairro)};
}

struct TAcesso {
  std::string chave, usuario, senha;
};

// What the fake must have received; an empty method means nothing may be sent.
struct TPedido {
  std::string metodo, caminho, query;
  std::pair<std::string, std::string> cabecalho;
  std::vector<std::string> corpoContem;
  bool semCorpo = false;
};

struct TCaso {
  const char* nome;
  WS ws;
  TBusca busca;
  TAcesso acesso;
  std::optional<TScriptedReply> resposta;
  TPedido pedido;
  std::vector<std::string> enderecos;
  std::string erro;  // "" for none; a final "*" compares only the beginning
  int eventos = 0;
};

TScriptedReply Texto(std::string corpo, std::string tipo = "text/plain; charset=utf-8", int status = 200)
{
  return {status, std::move(corpo), std::move(tipo), {}, 0};
}
TScriptedReply Xml(std::string corpo, std::string tipo = "text/xml; charset=utf-8", int status = 200)
{
  return Texto(std::move(corpo), std::move(tipo), status);
}
TScriptedReply Json(std::string corpo, std::string tipo = "application/json; charset=utf-8")
{
  return Texto(std::move(corpo), std::move(tipo));
}

const std::string kMaringaLatin1 = "Maring\xE1";
const char* const kColombo = "87020025||Avenida Colombo||Zona 07|Maringá|PR|4115200|||";
const char* const kSemChave = "Chave de Autenticação é obrigatório e deve ser informado!";
const char* const kFaltaRua = "Logradouro, Cidade e UF é obrigatório e deve ser informado!";
const TAcesso kByJG{"", "loja", " p@ss&1 "};
const std::string kByJGAcesso = "&usuario=loja&senha=p%40ss%261";

const std::string kCepLivre =
    "\"Avenida\",\"Av.\",\"Colombo\",\"Zona 07\",\"Maringá\",\"PR\",\"Paraná\",\"4115200\",\"87020025\"\""
    "\"Rua\",\"R.\",\"Oito Valores\",\"Centro\",\"Maringá\",\"PR\",\"Paraná\",\"4115200\"\""
    "\"Rua\",\"R.\",\"Sete Digitos\",\"Centro\",\"Maringá\",\"PR\",\"Paraná\",\"4115200\",\"8702002\"";

std::string Sigep(const std::string& complemento, const std::string& complemento2)
{
  return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n<soap:Body>\n"
         "<ns2:consultaCEPResponse xmlns:ns2=\"http://cliente.bean.master.sigep.bsb.correios.com.br/\">\n<return>\n"
         "<bairro>Zona 07</bairro>\n<cep>87020025</cep>\n<cidade>Maringá</cidade>\n" +
         (complemento.empty() ? std::string() : "<complemento>" + complemento + "</complemento>\n") +
         "<complemento2>" + complemento2 + "</complemento2>\n<end>Avenida Colombo</end>\n<uf>PR</uf>\n"
         "</return>\n</ns2:consultaCEPResponse>\n</soap:Body>\n</soap:Envelope>";
}

const std::string kDados =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<dados>\n<dado>\n<cep>87020025</cep>\n"
    "<endereco>Avenida Colombo</endereco>\n<complemento>lado par</complemento>\n<bairro>Zona 07</bairro>\n<cidade>" +
    kMaringaLatin1 + "</cidade>\n<uf>PR</uf>\n</dado>\n<dado>\n<cep>87020900</cep>\n<endereco>Avenida Colombo</endereco>\n"
    "<complemento></complemento>\n<bairro>Zona 08</bairro>\n<cidade>" + kMaringaLatin1 + "</cidade>\n<uf>PR</uf>\n</dado>\n</dados>";

const std::string kViaCep = "{\"cep\":\"87020-025\",\"logradouro\":\"Avenida Colombo\",\"complemento\":\"lado par\","
                            "\"bairro\":\"Zona 07\",\"localidade\":\"Maringá\",\"uf\":\"PR\",\"ibge\":\"4115200\"}";

const std::vector<TCaso>& Casos()
{
  static const std::vector<TCaso> casos = {
      // --- text replies
      {"BuscarCep por CEP", WS::wsBuscarCep, PorCEP("87.020-025"), {"CH1"},
       Texto("&cep=87020-025&uf=PR&cidade=Maringá&bairro=Zona 07&tipo_logradouro=Avenida&logradouro=Colombo"
             "&complemento=lado par&resultado=1&resultado_txt=sucesso&ibge_municipio=411520"
             "&ibge_municipio_verificador=4115200"),
       {"GET", "/", "cep=87020025&formato=string&chave=CH1"},
       {"87020-025|Avenida|Colombo|lado par|Zona 07|Maringá|PR|4115200|||"}, "", 1},
      {"BuscarCep por rua: o registro sem resultado 1 fica de fora", WS::wsBuscarCep,
       PorRua(" Maringá ", "Avenida", "Colombo", "PR", "Zona 07"), {"CH1"},
       Texto("&cep=87020025&uf=PR&cidade=Maringá&bairro=Zona 07&tipo_logradouro=Avenida&logradouro=Colombo"
             "&resultado=1&ibge_municipio_verificador=4115200&cep=87020900&uf=PR&logradouro=Colombo&resultado=0"),
       {"GET", "/", "logradouro=Colombo&cidade=Maring%E1&uf=PR&tipo_logradouro=Avenida&bairro=Zona%2007&formato=string&chave=CH1"},
       {"87020025|Avenida|Colombo||Zona 07|Maringá|PR|4115200|||"}, "", 1},
      {"BuscarCep sem chave", WS::wsBuscarCep, PorCEP("87020025"), {}, std::nullopt, {}, {}, kSemChave},
      {"BuscarCep por rua sem cidade", WS::wsBuscarCep, PorRua(" ", "", "Colombo", "PR"), {"CH1"}, std::nullopt, {}, {},
       kFaltaRua},
      {"CEP Livre: oito valores ou CEP de sete dígitos não são endereço", WS::wsCepLivre, PorCEP("87020025"), {" CH2 "},
       Texto(kCepLivre), {"GET", "/consultar/cep/CH2/87020-025/csv"},
       {"87020025|Avenida|Colombo||Zona 07|Maringá|PR|4115200|||"}, "", 1},
      {"CEP Livre por rua", WS::wsCepLivre, PorRua("Maringá", "Avenida", "Av Colombo", "PR"), {"CH2"}, Texto(kCepLivre),
       {"GET", "/consultar/logradouro/CH2/Av Colombo/csv"}, {"87020025|Avenida|Colombo||Zona 07|Maringá|PR|4115200|||"},
       "", 1},
      {"CEP Livre por rua sem rua", WS::wsCepLivre, PorRua("Maringá", "", "", "PR"), {"CH2"}, std::nullopt, {}, {},
       kFaltaRua},
      {"ByJG por CEP", WS::wsByJG, PorCEP("87020025"), kByJG,
       Texto("OK|Avenida Colombo - de 1 a 999 - lado ímpar, Jardim D'Ajuda, Maringá, PR, 4115200"),
       {"GET", "/site/webservice.php/ws/cep", "httpmethod=obterlogradouroauth&cep=87020025" + kByJGAcesso},
       {"87020025|Avenida|Colombo|de 1 a 999 - lado ímpar|Jardim DAjuda|Maringá|PR|4115200|||"}, "", 1},
      {"ByJG CEP não encontrado", WS::wsByJG, PorCEP("87020025"), kByJG, Texto("OK|Cep 87020025 não encontrado"),
       {"GET", "/site/webservice.php/ws/cep"}, {}, "", 1},
      {"ByJG por rua: o CEP zero encerra a leitura", WS::wsByJG, PorRua("Maringá", "Avenida", "Colombo", "PR"), kByJG,
       Texto("OK|3|87020025, Avenida Colombo - lado par, Zona 07, Maringá, PR, 4115200|00000000, , , , , |"
             "87020900, Avenida Colombo, Zona 08, Maringá, PR, 4115200"),
       {"GET", "/site/webservice.php/ws/cep",
        "httpmethod=obterCEPAuth&logradouro=Avenida%20Colombo&localidade=Maring%E1&UF=PR" + kByJGAcesso},
       {"87020025|Avenida|Colombo|lado par|Zona 07|Maringá|PR|4115200|||"}, "", 1},
      {"ByJG por rua com contagem 0", WS::wsByJG, PorRua("Maringá", "Avenida", "Colombo", "PR"), kByJG,
       Texto("OK|0|87020025, Avenida Colombo, Zona 07, Maringá, PR, 4115200"), {"GET", "/site/webservice.php/ws/cep"}, {},
       "", 1},
      {"ByJG sem usuário", WS::wsByJG, PorCEP("87020025"), {"", "", "x"}, std::nullopt, {}, {},
       "Usuario é obrigatório e deve ser informado!"},
      {"ByJG sem senha", WS::wsByJG, PorCEP("87020025"), {"", "loja", ""}, std::nullopt, {}, {},
       "Senha é obrigatório e deve ser informado!"},

      // --- XML replies
      {"República Virtual em Latin-1", WS::wsRepublicaVirtual, PorCEP("87020025"), {},
       Xml("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<webservicecep>\n<uf>PR</uf>\n<cidade>" + kMaringaLatin1 +
               "</cidade>\n<bairro>Zona 07</bairro>\n<tipo_logradouro>Avenida</tipo_logradouro>\n<logradouro>Colombo"
               "</logradouro>\n<resultado>1</resultado>\n<resultado_txt>sucesso</resultado_txt>\n</webservicecep>",
           "text/xml; charset=iso-8859-1"),
       {"GET", "/web_cep.php", "cep=87020025&formato=xml"}, {"87020025|Avenida|Colombo||Zona 07|Maringá|PR||||"}, "", 1},
      {"KingHost com resultado 0", WS::wsKingHost, PorCEP("87020025"), {" CH3 "},
       Xml("<webservicecep><resultado>0</resultado><resultado_txt>cep não encontrado</resultado_txt></webservicecep>"),
       {"GET", "/web_cep.php", "auth=CH3&formato=xml&cep=87020025"}, {}, "", 1},
      {"KingHost com resultado que não é número", WS::wsKingHost, PorCEP("87020025"), {"CH3"},
       Xml("<webservicecep><resultado>sim</resultado><uf>PR</uf></webservicecep>"), {"GET", "/web_cep.php"}, {}, "", 1},
      {"KingHost com resposta que não é XML", WS::wsKingHost, PorCEP("87020025"), {"CH3"},
       Xml("<webservicecep><resultado>1</resultado><uf>PR"), {"GET", "/web_cep.php"}, {},
       "Resposta inválida do WebService KingHost: *"},
      {"RN Soluções por CEP, POST sem corpo", WS::wsRNSolucoes, PorCEP("87020025"), {"CH5"},
       Xml(kDados, "text/xml; charset=ISO-8859-1"),
       {"POST", "/wsRN.php", "type=xml&userkey=CH5&method=RetornaInfoCEP&orig=REVU&cep=87020025", {}, {}, true},
       {"87020025||Avenida Colombo|lado par|Zona 07|Maringá|PR||||",
        "87020900||Avenida Colombo||Zona 08|Maringá|PR||||"}, "", 1},
      {"RN Soluções por rua", WS::wsRNSolucoes, PorRua("Maringá", "Avenida", "Av Colombo", "PR"), {"CH5"},
       Xml(kDados, "text/xml; charset=ISO-8859-1"),
       {"POST", "/wsRN.php",
        "type=xml&userkey=CH5&method=RetornaInfoEndereco&orig=REVU&uf=PR&cidade=Maring%E1&endereco=Av%20Colombo"},
       {"87020025||Avenida Colombo|lado par|Zona 07|Maringá|PR||||",
        "87020900||Avenida Colombo||Zona 08|Maringá|PR||||"}, "", 1},
      {"RN Soluções com resposta que não é XML", WS::wsRNSolucoes, PorCEP("87020025"), {"CH5"},
       Xml("<dados><dado><cep>87020025</cep></dado>"), {"POST", "/wsRN.php"}, {},
       "Resposta inválida do WebService RNSolucoes: *", 1},
      {"DevMedia", WS::wsDevMedia, PorCEP("87020025"), {"CH6"},
       Xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><uf>PR</uf><cidade>Maringá</cidade><codigomunicipio>4115200"
           "</codigomunicipio><bairro>Zona 07</bairro><tipo_logradouro>Avenida</tipo_logradouro><logradouro>Colombo"
           "</logradouro><complemento/><resultado_txt>sucesso</resultado_txt></root>"),
       {"GET", "/api/cep/service/", "cep=87020025&chave=CH6&formato=xml"},
       {"87020025|Avenida|Colombo||Zona 07|Maringá|PR|4115200|||"}, "", 1},
      {"DevMedia com texto de erro", WS::wsDevMedia, PorCEP("87020025"), {"CH6"},
       Xml("<root><resultado_txt>Chave de acesso inválida ou expirada</resultado_txt></root>"),
       {"GET", "/api/cep/service/"}, {}, "Chave de acesso inválida ou expirada", 0},
      {"DevMedia sem chave", WS::wsDevMedia, PorCEP("87020025"), {}, std::nullopt, {}, {}, kSemChave},
      {"WSCEP: o CEP do elemento de dentro, não da raiz", WS::wsWSCep, PorCEP("87020025"), {"CH7"},
       Xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cep>\n<cep>87020-025</cep>\n<logradouro>Avenida Colombo"
           "</logradouro>\n<bairro>Zona 07</bairro>\n<cidade>Maringá</cidade>\n<uf>PR</uf>\n<cod_ibge_municipio>4115200"
           "</cod_ibge_municipio>\n<alt>515</alt>\n<lat>-23.42</lat>\n<lng>-51.93</lng>\n<estado>Paraná</estado>\n</cep>"),
       {"GET", "/cep", "key=CH7&val=87020025"},
       {"87020-025||Avenida Colombo||Zona 07|Maringá|PR|4115200|515|-23.42|-51.93"}, "", 1},
      {"WSCEP sem chave", WS::wsWSCep, PorCEP("87020025"), {}, std::nullopt, {}, {}, kSemChave},

      // --- SOAP
      {"SIGEP: só o segundo complemento, sem branco na frente", WS::wsCorreios, PorCEP("87020-025"), {"", "u", "s<&"},
       Xml(Sigep("", "lado par")),
       {"POST", "/SigepMasterJPA/AtendeClienteService/AtendeCliente", "wsdl", {"Content-Type", "text/xml; charset=utf-8"},
        {"standalone=\"no\"", "xmlns:cli=\"http://cliente.bean.master.sigep.bsb.correios.com.br/\"",
         "<soapenv:Header/>", "<cli:consultaCEP><cep>87020025</cep><usuario>u</usuario><senha>s&lt;&amp;</senha>"}},
       {"87020025||Avenida Colombo|lado par|Zona 07|Maringá|PR||||"}, "", 1},
      {"SIGEP: os dois complementos", WS::wsCorreiosSIGEP, PorCEP("87020025"), {}, Xml(Sigep(" de 1 a 999 ", "lado par")),
       {"POST", "/SigepMasterJPA/AtendeClienteService/AtendeCliente"},
       {"87020025||Avenida Colombo|de 1 a 999 lado par|Zona 07|Maringá|PR||||"}, "", 1},
      {"SIGEP: CEP não encontrado", WS::wsCorreios, PorCEP("87020025"), {},
       Xml("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault><faultcode>"
           "soap:Server</faultcode><faultstring>CEP NAO ENCONTRADO</faultstring></soap:Fault></soap:Body></soap:Envelope>",
           "text/xml; charset=utf-8", 500),
       {"POST", "/SigepMasterJPA/AtendeClienteService/AtendeCliente"}, {}, "CEP Não foi encontrado."},
      {"SIGEP: outro erro do serviço", WS::wsCorreios, PorCEP("87020025"), {}, Xml("fora do ar", "text/plain", 503),
       {"POST", "/SigepMasterJPA/AtendeClienteService/AtendeCliente"}, {},
       "Ocorreu o seguinte erro ao consumir o WebService dos correios:\n  - Erro HTTP: 503 Service Unavailable\n*"},
      {"Bases4you envia e não sabe ler a resposta", WS::wsBases4you, PorCEP("87020025"), {" CH4 "}, Xml("<r/>"),
       {"POST", "/wscep.php", "", {"SoapAction", "\"urn:cepwsdl#ConsultaCEP\""},
        {"xmlns:tns=\"urn:cepwsdl\"", "<mns:ConsultaCEP xmlns:mns=\"urn:cepwsdl\"",
         "<userkey xsi:type=\"xsd:string\">CH4</userkey><cep xsi:type=\"xsd:string\">87020025</cep>"}},
       {}, "WebService TREVuWSBases4you não implementa o método: BuscarPorCEP", 0},

      // --- JSON replies
      {"ViaCEP lê UTF-8 mesmo quando a resposta declara outro", WS::wsViaCep, PorCEP("87020-025"), {},
       Json(kViaCep, "application/json; charset=iso-8859-1"), {"GET", "/ws/87020025/json"},
       {"87020-025||Avenida Colombo|lado par|Zona 07|Maringá|PR|4115200|||"}, "", 1},
      {"ViaCEP por rua: três endereços na ordem da resposta", WS::wsViaCep,
       PorRua("Maringá", "Avenida", "Avenida Colombo", "PR"), {},
       Json("[{\"cep\":\"87020-025\",\"bairro\":\"Zona 07\"},{\"cep\":\"87020-900\",\"bairro\":\"Zona 08\"},"
            "{\"cep\":\"87030-010\",\"bairro\":\"Zona 03\"}]"),
       {"GET", "/ws/pr/maringa/avenida colombo/json"},
       {"87020-025||||Zona 07||||||", "87020-900||||Zona 08||||||", "87030-010||||Zona 03||||||"}, "", 1},
      {"ViaCEP com item que não é objeto: nenhuma lista parcial", WS::wsViaCep, PorCEP("87020025"), {},
       Json("[" + kViaCep + ",42]"), {"GET", "/ws/87020025/json"}, {},
       "Resposta inválida do WebService ViaCep: um item da lista não é um objeto"},
      {"ViaCEP com página em vez de JSON", WS::wsViaCep, PorCEP("87020025"), {},
       Texto("<html>manutenção</html>", "text/html"), {"GET", "/ws/87020025/json"}, {},
       "Resposta inválida do WebService ViaCep: *"},
      {"ViaCEP com status de erro", WS::wsViaCep, PorCEP("8702"), {}, Texto("<h1>Bad Request</h1>", "text/html", 400),
       {"GET", "/ws/8702/json"}, {}, "Erro HTTP: 400 Bad Request\n*"},
      {"ViaCEP por rua sem cidade", WS::wsViaCep, PorRua("", "", "Colombo", "PR"), {}, std::nullopt, {}, {},
       "Município é obrigatório e deve ser informado!"},
      {"ViaCEP por rua sem rua", WS::wsViaCep, PorRua("Maringá", "", " ", "PR"), {}, std::nullopt, {}, {},
       "Logradouro é obrigatório e deve ser informado!"},
      {"ViaCEP por rua sem UF", WS::wsViaCep, PorRua("Maringá", "", "Colombo", ""), {}, std::nullopt, {}, {},
       "UF é obrigatório e deve ser informado!"},
      {"CEP digitado sem dígitos", WS::wsViaCep, PorCEP("abc"), {}, std::nullopt, {}, {},
       "CEP é obrigatório e deve ser informado!"},
      {"CEP Aberto por CEP com o token no cabeçalho", WS::wsCepAberto, PorCEP("87020025"), {"tok"},
       Json("{\"altitude\":515.0,\"cep\":\"87020025\",\"latitude\":\"-23.42\",\"longitude\":\"-51.93\",\"logradouro\":"
            "\"Avenida Colombo\",\"bairro\":\"Zona 07\",\"cidade\":{\"ddd\":44,\"ibge\":\"4115200\",\"nome\":\"Maringá\"},"
            "\"estado\":{\"sigla\":\"PR\"}}"),
       {"GET", "/api/v3/cep", "cep=87020025", {"Authorization", "Token token=\"tok\""}},
       {"87020025||Avenida Colombo||Zona 07|Maringá|PR|4115200|515.0|-23.42|-51.93"}, "", 1},
      {"CEP Aberto por rua sem resposta", WS::wsCepAberto, PorRua("Maringá", "Avenida", "Avenida Colombo", "PR", "Zona 07"),
       {"tok"}, Json("{}"),
       {"GET", "/api/v3/address", "estado=PR&cidade=Maringa&bairro=Zona%2007&logradouro=Avenida%20Colombo",
        {"Authorization", "Token token=\"tok\""}},
       {}, "", 1},
      {"CEP Aberto por rua sem UF", WS::wsCepAberto, PorRua("Maringá", "", "", ""), {"tok"}, std::nullopt, {}, {},
       "UF é obrigatório e deve ser informado!"},
      {"CEP Aberto por rua sem cidade", WS::wsCepAberto, PorRua("", "", "", "PR"), {"tok"}, std::nullopt, {}, {},
       "Município é obrigatório e deve ser informado!"},
      {"CEP Aberto sem chave", WS::wsCepAberto, PorCEP("87020025"), {}, std::nullopt, {}, {}, kSemChave},
      {"OpenCEP", WS::wsOpenCep, PorCEP("87020025"), {},
       Json("{\"cep\":\"87020025\",\"logradouro\":\"Avenida Colombo\",\"complemento\":\"\",\"bairro\":\"Zona 07\","
            "\"localidade\":\"Maringá\",\"uf\":\"PR\",\"ibge\":\"4115200\"}"),
       {"GET", "/v1/87020025"}, {kColombo}, "", 1},
      {"BrasilAPI com referências HTML e coordenadas", WS::wsBrasilAPI, PorCEP("87020025"), {},
       Json("{\"cep\":\"87020025\",\"state\":\"PR\",\"city\":\"Maring&aacute;\",\"neighborhood\":\"Zona 07\","
            "\"street\":\"Avenida &quot;Colombo&quot;\",\"location\":{\"type\":\"Point\",\"coordinates\":"
            "{\"longitude\":\"-51.93\",\"latitude\":\"-23.42\"}}}"),
       {"GET", "/api/cep/v2/87020025"}, {"87020025||Avenida \"Colombo\"||Zona 07|Maringá|PR|||-23.42|-51.93"}, "", 1},
      {"CEP Awesome API", WS::wsCepAwesomeAPI, PorCEP("87020025"), {},
       Json("{\"cep\":\"87020025\",\"address_type\":\"Avenida\",\"address_name\":\"Colombo\",\"state\":\"PR\","
            "\"district\":\"Zona 07\",\"lat\":\"-23.42\",\"lng\":\"-51.93\",\"city\":\"Maringá\",\"city_ibge\":\"4115200\"}"),
       {"GET", "/json/87020025"}, {"87020025||Colombo||Zona 07|Maringá|PR|4115200||-23.42|-51.93"}, "", 1},

      // --- operations a service does not have
      {"Sem serviço", WS::wsNenhum, PorCEP("87020025"), {}, std::nullopt, {}, {},
       "WebService TREVuCEPWSClass não implementa o método: BuscarPorCEP"},
      {"OpenCEP não busca por rua", WS::wsOpenCep, PorRua("Maringá", "", "Colombo", "PR"), {}, std::nullopt, {}, {},
       "WebService TREVuWSOpenCEP não implementa o método: BuscarPorLogradouro"},
  };
  return casos;
}

void ConfereMensagem(const std::string& mensagem, const std::string& esperado, const char* caso)
{
  if (!esperado.empty() && esperado.back() == '*') {
    EXPECT_EQ(mensagem.rfind(esperado.substr(0, esperado.size() - 1), 0), 0u) << caso << ": " << mensagem;
  }
  else
    EXPECT_EQ(mensagem, esperado) << caso;
}

TEST(REVuCEP, CadaServicoComSeuPedidoESuaResposta)
{
  for (const TCaso& c : Casos()) {
    TFakeCEP f;
    f.cep.SetWebService(c.ws);
    f.cep.PesquisarIBGE = false;
    f.cep.ChaveAcesso = c.acesso.chave;
    f.cep.Usuario = c.acesso.usuario;
    f.cep.Senha = c.acesso.senha;
    if (c.resposta) f.server.Script(*c.resposta);
    // A list left from an earlier lookup must not survive this one.
    f.cep.Enderecos().New().CEP = "anterior";

    std::string erro;
    int n = -1;
    try {
      n = c.busca.cep ? f.cep.BuscarPorCEP(*c.busca.cep)
                      : f.cep.BuscarPorLogradouro(c.busca.cidade, c.busca.tipo, c.busca.rua, c.busca.uf, c.busca.bairro);
    } catch (const Exception& e) {
      erro = e.Message();
    }
    ConfereMensagem(erro, c.erro, c.nome);
    if (c.erro.empty()) {
      EXPECT_EQ(n, static_cast<int>(c.enderecos.size())) << c.nome;
    }
    EXPECT_EQ(f.Enderecos(), c.enderecos) << c.nome;
    EXPECT_EQ(f.eventos, c.eventos) << c.nome;

    const auto recebidos = f.server.Received();
    if (c.pedido.metodo.empty()) {
      EXPECT_TRUE(recebidos.empty()) << c.nome << ": enviado sem poder";
      continue;
    }
    ASSERT_EQ(recebidos.size(), 1u) << c.nome;
    const auto& r = recebidos[0];
    EXPECT_EQ(r.Method, c.pedido.metodo) << c.nome;
    EXPECT_EQ(r.Path, c.pedido.caminho) << c.nome;
    if (!c.pedido.query.empty()) {
      EXPECT_EQ(r.Query, c.pedido.query) << c.nome;
    }
    if (!c.pedido.cabecalho.first.empty()) {
      EXPECT_EQ(r.Header(c.pedido.cabecalho.first), c.pedido.cabecalho.second) << c.nome;
    }
    for (const std::string& parte : c.pedido.corpoContem)
      EXPECT_NE(r.Body.find(parte), std::string::npos) << c.nome << ": sem " << parte << " em " << r.Body;
    if (c.pedido.semCorpo) {
      EXPECT_EQ(r.Body, "") << c.nome;
    }
  }
}

TEST(REVuCEP, SegundaBuscaQueFalhaNaoDeixaEnderecoDaPrimeira)
{
  TFakeCEP f;
  f.cep.SetWebService(WS::wsViaCep);
  f.server.Script(Json(kViaCep));
  ASSERT_EQ(f.cep.BuscarPorCEP("87020025"), 1);
  const TREVuCEPEndereco& e = f.cep.Enderecos().Objects(0);
  EXPECT_EQ(e.IBGE_UF(), "41");
  EXPECT_EQ(TREVuCEPEndereco{}.IBGE_UF(), "");

  f.server.Script(Texto("erro", "text/plain", 500));
  EXPECT_THROW(f.cep.BuscarPorCEP("87020025"), EREVuHTTPError);
  EXPECT_EQ(f.cep.Enderecos().Count(), 0);

  // A time-out and a refused connection come as the network layer's own exceptions.
  f.cep.TimeOut = 300;
  f.server.Script({200, kViaCep, "application/json", {}, 1500});
  EXPECT_THROW(f.cep.BuscarPorCEP("87020025"), net::ETimeout);
  EXPECT_EQ(f.cep.Enderecos().Count(), 0);

  f.cep.SetHost("ViaCep", "https://127.0.0.1:" + std::to_string(UnusedLocalPort()));
  EXPECT_THROW(f.cep.BuscarPorCEP("87020025"), net::EConnectionRefused);
  EXPECT_EQ(f.cep.Enderecos().Count(), 0);
  EXPECT_EQ(f.eventos, 1);
}

TEST(REVuCEP, TrocarDeServicoTrocaOAdaptador)
{
  TREVuCEP cep;
  EXPECT_EQ(cep.URL(), "");
  cep.SetWebService(WS::wsViaCep);
  EXPECT_EQ(cep.URL(), "https://viacep.com.br/ws/");
  const TREVuCEPWSClass* antes = &cep.Adaptador();
  cep.SetWebService(WS::wsViaCep);
  EXPECT_EQ(&cep.Adaptador(), antes);
  cep.SetWebService(WS::wsCorreios);
  cep.SetWebService(WS::wsCorreiosSIGEP);
  EXPECT_EQ(cep.WebService(), WS::wsCorreiosSIGEP);
  EXPECT_EQ(cep.Adaptador().ClassName(), "TREVuWSCorreiosSIGEP");
  // Every service defaults to HTTPS.
  for (const TREVuCEPServico& s : ServicosCEP()) EXPECT_EQ(std::string(s.HostPadrao).rfind("https://", 0), 0u) << s.Nome;
}

// The 27 states, as the localities service lists them.
std::string EstadosJson()
{
  const char* const siglas[][2] = {{"11", "RO"}, {"12", "AC"}, {"13", "AM"}, {"14", "RR"}, {"15", "PA"}, {"16", "AP"},
                                   {"17", "TO"}, {"21", "MA"}, {"22", "PI"}, {"23", "CE"}, {"24", "RN"}, {"25", "PB"},
                                   {"26", "PE"}, {"27", "AL"}, {"28", "SE"}, {"29", "BA"}, {"31", "MG"}, {"32", "ES"},
                                   {"33", "RJ"}, {"35", "SP"}, {"41", "PR"}, {"42", "SC"}, {"43", "RS"}, {"50", "MS"},
                                   {"51", "MT"}, {"52", "GO"}, {"53", "DF"}};
  std::string json = "[";
  for (const auto& s : siglas) {
    if (json.size() > 1) json += ",";
    json += std::string("{\"id\":") + s[0] + ",\"sigla\":\"" + s[1] + "\",\"nome\":\"" + s[1] +
            "\",\"regiao\":{\"id\":1,\"sigla\":\"X\",\"nome\":\"X\"}}";
  }
  return json + "]";
}

TEST(REVuCEP, SigepAchaOCodigoIBGEPeloNomeDaCidade)
{
  TFakeCEP f;
  f.cep.SetWebService(WS::wsCorreios);
  f.cep.IBGEUrl = f.server.Url("");
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/REVuCEP.SigepIBGE";
  std::filesystem::remove_all(pasta);
  std::filesystem::create_directories(pasta);
  f.cep.IBGECacheArquivo = pasta + "/REVuIBGE.txt";
  const std::string cidadesPR =
      "[{\"id\":4115200,\"nome\":\"Maringá\",\"microrregiao\":{\"mesorregiao\":{\"UF\":{\"id\":41,\"sigla\":\"PR\"}}}},"
      "{\"id\":4106902,\"nome\":\"Curitiba\",\"microrregiao\":{\"mesorregiao\":{\"UF\":{\"id\":41,\"sigla\":\"PR\"}}}}]";
  f.server.Script(Xml(Sigep("", "")));
  f.server.Script(Json(EstadosJson()));
  f.server.Script(Json(cidadesPR));
  ASSERT_EQ(f.cep.BuscarPorCEP("87020025"), 1);
  EXPECT_EQ(f.cep.Enderecos().Objects(0).IBGE_Municipio, "4115200");
  EXPECT_EQ(f.cep.Enderecos().Objects(0).IBGE_UF(), "41");

  // A city the list does not know keeps the code empty; the lists are asked only once.
  f.server.Script(Xml(StringReplace(Sigep("", ""), "Maringá", "Cidade Que Não Existe", rfReplaceAll)));
  ASSERT_EQ(f.cep.BuscarPorCEP("87020025"), 1);
  EXPECT_EQ(f.cep.Enderecos().Objects(0).IBGE_Municipio, "");
  EXPECT_EQ(f.server.Received().size(), 4u);

  f.cep.PesquisarIBGE = false;
  f.server.Script(Xml(Sigep("", "")));
  ASSERT_EQ(f.cep.BuscarPorCEP("87020025"), 1);
  EXPECT_EQ(f.cep.Enderecos().Objects(0).IBGE_Municipio, "");
}

} // namespace

}  // namespace cep_teste
