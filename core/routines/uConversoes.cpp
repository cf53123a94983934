#include "core/routines/uConversoes.h"

#include "core/routines/uFuncoes.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/StopSignals.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

Currency TextoParaMoeda(std::string_view texto) { return StrToCurrDef(TiraPontos(Trim(texto)), Currency()); }

int TextoParaInteiro(std::string_view texto) { return StrToIntDef(TiraPontos(Trim(texto)), 0); }

bool EhValorNaoZero(std::string_view texto) { return !TextoParaMoeda(texto).IsZero(); }

bool EhInteiro(std::string_view texto)
{
    int v = 0;
    return TryStrToInt(texto, v);
}

double ArredondaCasas(int casas, bool trunca, double valor)
{
    const double p = std::pow(10.0, casas);
    const double v = valor * p;
    return (trunca ? std::trunc(v) : std::nearbyint(v)) / p;
}

bool DiferencaDentroTolerancia(Currency a, Currency b, Currency tolerancia) { return (a - b).Abs() <= tolerancia; }

std::string CompletaZeros(std::string_view texto, int tamanho) { return PadLeft(texto, std::max(tamanho, Length(texto)), '0'); }

std::string RemoveAcentos(std::string_view texto) { return TiraAcentos(texto); }

std::string NomeMes(int mes, bool abreviado)
{
    static constexpr std::array<const char*, 12> nomes{"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",
                                                       "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12) return {};
    const std::string nome = nomes[static_cast<std::size_t>(mes - 1)];
    return abreviado ? Copy(nome, 1, 3) : nome;
}

std::string VersaoSistema() { return "10.2.000"; }

namespace {

int Traduz(const std::map<int, int>& tabela, int valor, int padrao)
{
    const auto it = tabela.find(valor);
    return it == tabela.end() ? padrao : it->second;
}

} // namespace

int ConverteGrupoOperacao(int valor, int padrao)
{
    static const std::map<int, int> t{{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 3}, {6, 4}, {7, 7}};
    return Traduz(t, valor & 0x7f, padrao);
}

int ConverteGrupoTipoOperacao(int valor, int padrao)
{
    static const std::map<int, int> t{{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 6}, {5, 3}, {6, 4}, {7, 7}, {8, 8}};
    return Traduz(t, valor, padrao);
}

int ConverteTipoOperacao(int valor, int padrao)
{
    static const std::map<int, int> t{
        {0, 0},   {1, 1},   {2, 6},   {3, 7},   {4, 13},  {5, 14},  {6, 16},  {7, 17},  {8, 24},  {9, 25},
        {10, 19}, {11, 20}, {12, 5},  {13, 33}, {14, 9},  {15, 10}, {16, 8},  {17, 2},  {18, 3},  {19, 4},
        {20, 15}, {21, 18}, {22, 21}, {23, 22}, {24, 23}, {25, 26}, {26, 27}, {27, 28}, {28, 29}, {29, 30},
        {30, 31}, {31, 32}, {32, 11}, {47, 12}, {53, 43}};
    return Traduz(t, valor, padrao);
}

TCor RetornaCor(int indice, bool inverteCor)
{
    static constexpr uint32_t rgb[] = {0xFFFFFF, 0xC0C0C0, 0xFFFFA6, 0x00FFFF, 0x0000FF, 0xC0DCC0,
                                       0xFF0000, 0x800080, 0xFF00FF, 0xFF8000, 0xFFFFFF};
    if (indice == 0 && !inverteCor) return {TTipoCor::ctTextoJanela, 0};
    if (indice == 2 && !inverteCor) return {TTipoCor::ctTextoCinza, 0};
    if (indice < 0 || indice > 10) return {TTipoCor::ctTextoJanela, 0};
    return {TTipoCor::ctRGB, rgb[indice]};
}

bool ImpressoraInstalada(std::string_view nome, const std::vector<std::string>& impressoras)
{
    return std::find(impressoras.begin(), impressoras.end(), nome) != impressoras.end();
}

namespace {

bool AbreComXdgOpen(const std::string& arquivo)
{
    std::string programa = "xdg-open";
    std::vector<char*> argv{programa.data(), const_cast<char*>(arquivo.c_str()), nullptr};
    pid_t pid = 0;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    StopSignalsUnblockedForChild(attr);
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;
    // The opener runs on its own; a waiting thread only collects its exit so no zombie is left.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace

void AbreArquivo(const std::string& arquivo, IMensagem& mensagem, const TAbreComPrograma& abre)
{
    if (!FileExists(arquivo)) {
        mensagem.MostraMensagem(eMSG::MSG_INF, "O arquivo não foi encontrado: " + arquivo);
        return;
    }
    if (!(abre ? abre(arquivo) : AbreComXdgOpen(arquivo)))
        mensagem.GravaLog("ABRE ARQUIVO", "Nenhum programa abriu o arquivo " + arquivo);
}
