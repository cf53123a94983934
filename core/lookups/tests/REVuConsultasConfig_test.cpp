#include "core/lookups/REVuConsultasConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A stand-in for the secret store: "{R}" and the text reversed; anything else was written by hand.
std::string Proteger(std::string s)
{
  std::reverse(s.begin(), s.end());
  return "{R}" + s;
}
std::string Revelar(const std::string& s)
{
  if (s.rfind("{R}", 0) != 0) return s;
  std::string r = s.substr(3);
  std::reverse(r.begin(), r.end());
  return r;
}

std::string Ini(const std::string& texto)
{
  const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/REVuConsultasConfig";
  std::filesystem::create_directories(pasta);
  const std::string arquivo = pasta + "/morvconfig.ini";
  std::ofstream(arquivo, std::ios::binary | std::ios::trunc) << texto;
  return arquivo;
}

TEST(REVuConsultasConfig, SegredosProtegidosEServicosNaSecaoDeCadaConsulta)
{
  const TMemIniFile ini(Ini("[CEP]\nCHAVEACESSO=" + Proteger("chave-1") + "\nUSUARIO=loja\nSENHA=" + Proteger("s3nha") +
                            "\nPROXYHOST=proxy.loja\nPROXYPASS=" + Proteger("px") + "\nHOST_ViaCep=http://cep.local:8080/\n"
                            "[CNPJ]\nUSUARIO=" + Proteger("token-9") + "\nHOST_CNPJWS_PUBLICO=https://cnpj.local\n"));
  TREVuCEP cep;
  cep.ProxyPort = "8080";
  LerConfigCEP(ini, Revelar, cep);
  EXPECT_EQ(cep.ChaveAcesso, "chave-1");
  EXPECT_EQ(cep.Usuario, "loja");  // written by hand: read as it stands
  EXPECT_EQ(cep.Senha, "s3nha");
  EXPECT_EQ(cep.ProxyHost, "proxy.loja");
  EXPECT_EQ(cep.ProxyPort, "8080");  // absent: kept
  EXPECT_EQ(cep.ProxyPass, "px");
  EXPECT_EQ(cep.Host("ViaCep"), "http://cep.local:8080");
  EXPECT_EQ(cep.Host("BrasilAPI"), "https://brasilapi.com.br");

  TREVuConsultaCNPJ cnpj;
  LerConfigCNPJ(ini, Revelar, cnpj);
  EXPECT_EQ(cnpj.Usuario, "token-9");
  EXPECT_EQ(cnpj.Hosts.CNPJWSPublico, "https://cnpj.local");
  EXPECT_EQ(cnpj.Hosts.CNPJWS, TREVuConsultaCNPJHosts{}.CNPJWS);
}

} // namespace
