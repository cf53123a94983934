#include "core/screens/uSenhaConfiguracao.h"

#include "core/screens/uLoginLogic.h"

#include "platform/rtl/Paths.h"

#include <thread>
#include <utility>

namespace {

// Only the program's own hash form counts: a text written by hand in the clear is no code.
bool EhHash(const std::string& armazenado)
{
  return armazenado.rfind("PBKDF2-", 0) == 0;
}

} // namespace

void GravaSenhaConfiguracao(TMemIniFile& ini, const std::string& codigo)
{
  ini.WriteString(kSecaoSenhaConfiguracao, kChaveSenhaConfiguracao, GeraHashSenha(codigo));
}

TSenhaConfiguracao::TSenhaConfiguracao(std::function<std::string()> leHash,
                                       std::function<void(std::chrono::seconds)> espera)
    : m_leHash(std::move(leHash)), m_espera(std::move(espera))
{
}

TSenhaConfiguracao TSenhaConfiguracao::DoArquivo(std::string caminhoIni,
                                                 std::function<void(std::chrono::seconds)> espera)
{
  return TSenhaConfiguracao(
      [caminho = std::move(caminhoIni)]() -> std::string {
        if (!FileExists(caminho)) return {};
        const TMemIniFile ini(caminho);
        return ini.ReadString(kSecaoSenhaConfiguracao, kChaveSenhaConfiguracao, "");
      },
      std::move(espera));
}

bool TSenhaConfiguracao::Confere(const std::string& codigo)
{
  const std::chrono::seconds espera = EsperaAposFalhas(m_falhas);
  if (espera.count() > 0) {
    if (m_espera) m_espera(espera);
    else std::this_thread::sleep_for(espera);
  }
  const std::string armazenado = m_leHash ? m_leHash() : std::string();
  const bool confere = !codigo.empty() && EhHash(armazenado) && ConfereSenha(armazenado, codigo).Confere;
  m_falhas = confere ? 0 : m_falhas + 1;
  return confere;
}
