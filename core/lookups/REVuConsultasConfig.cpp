#include "core/lookups/REVuConsultasConfig.h"

namespace {

void Ler(const TMemIniFile& ini, const char* secao, const char* chave, std::string& valor)
{
  if (ini.ValueExists(secao, chave)) valor = ini.ReadString(secao, chave, "");
}

void LerSegredo(const TMemIniFile& ini, const char* secao, const char* chave, const TRevelarSegredo& revelar,
                std::string& valor)
{
  if (ini.ValueExists(secao, chave)) valor = revelar(ini.ReadString(secao, chave, ""));
}

void LerProxy(const TMemIniFile& ini, const char* secao, const TRevelarSegredo& revelar, TREVuHTTPConexao& c)
{
  Ler(ini, secao, "PROXYHOST", c.ProxyHost);
  Ler(ini, secao, "PROXYPORT", c.ProxyPort);
  Ler(ini, secao, "PROXYUSER", c.ProxyUser);
  LerSegredo(ini, secao, "PROXYPASS", revelar, c.ProxyPass);
}

} // namespace

void LerConfigCEP(const TMemIniFile& ini, const TRevelarSegredo& revelar, TREVuCEP& cep)
{
  const char* s = kSecaoConfigCEP;
  LerSegredo(ini, s, "CHAVEACESSO", revelar, cep.ChaveAcesso);
  LerSegredo(ini, s, "USUARIO", revelar, cep.Usuario);
  LerSegredo(ini, s, "SENHA", revelar, cep.Senha);
  LerProxy(ini, s, revelar, cep);
  for (const TREVuCEPServico& servico : ServicosCEP()) {
    const std::string chave = std::string("HOST_") + servico.Nome;
    if (ini.ValueExists(s, chave)) cep.SetHost(servico.Nome, ini.ReadString(s, chave, ""));
  }
}

void LerConfigCNPJ(const TMemIniFile& ini, const TRevelarSegredo& revelar, TREVuConsultaCNPJ& cnpj)
{
  const char* s = kSecaoConfigCNPJ;
  LerSegredo(ini, s, "USUARIO", revelar, cnpj.Usuario);
  LerSegredo(ini, s, "SENHA", revelar, cnpj.Senha);
  LerProxy(ini, s, revelar, cnpj);
  Ler(ini, s, "HOST_BRASILAPI", cnpj.Hosts.BrasilAPI);
  Ler(ini, s, "HOST_RECEITAWS", cnpj.Hosts.ReceitaWS);
  Ler(ini, s, "HOST_CNPJWS", cnpj.Hosts.CNPJWS);
  Ler(ini, s, "HOST_CNPJWS_PUBLICO", cnpj.Hosts.CNPJWSPublico);
  Ler(ini, s, "HOST_MINHARECEITA", cnpj.Hosts.MinhaReceita);
}

const std::vector<std::pair<const char*, const char*>>& SegredosConfigConsultas()
{
  static const std::vector<std::pair<const char*, const char*>> chaves = {
      {kSecaoConfigCEP, "CHAVEACESSO"}, {kSecaoConfigCEP, "USUARIO"},  {kSecaoConfigCEP, "SENHA"},
      {kSecaoConfigCEP, "PROXYPASS"},   {kSecaoConfigCNPJ, "USUARIO"}, {kSecaoConfigCNPJ, "SENHA"},
      {kSecaoConfigCNPJ, "PROXYPASS"},
  };
  return chaves;
}
