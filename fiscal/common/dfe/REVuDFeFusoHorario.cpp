#include "fiscal/common/dfe/REVuDFeFusoHorario.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/dfe/REVuXmlBase.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace {

constexpr double kUnixEpochDias = 25569.0;  // 1970-01-01 in the program's day count
constexpr double kSegundosDia = 86400.0;

std::time_t ParaTimeT(TDateTime t)
{
    return static_cast<std::time_t>(std::llround((t.Value() - kUnixEpochDias) * kSegundosDia));
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int FusoHorarioMinutosUF(std::string_view uf)
{
    if (uf == "AC")
        return -300;
    if (uf == "AM" || uf == "RO" || uf == "RR" || uf == "MT" || uf == "MS")
        return -240;
    return -180;
}

int LerFusoHorario(std::string_view texto)
{
    const auto invalido = [&] { return EREVuDFeException("Fuso horário inválido: " + std::string(texto)); };
    std::string_view s = texto;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.size() != 6 && s.size() != 5)
        throw invalido();
    if (s[0] != '+' && s[0] != '-')
        throw invalido();
    const bool comDoisPontos = s.size() == 6;
    if (comDoisPontos && s[3] != ':')
        throw invalido();
    const std::string_view mm = s.substr(comDoisPontos ? 4 : 3, 2);
    if (!Digito(s[1]) || !Digito(s[2]) || !Digito(mm[0]) || !Digito(mm[1]))
        throw invalido();
    const int horas = (s[1] - '0') * 10 + (s[2] - '0');
    const int minutos = (mm[0] - '0') * 10 + (mm[1] - '0');
    if (horas > 14 || minutos > 59)
        throw invalido();
    const int total = horas * 60 + minutos;
    return s[0] == '-' ? -total : total;
}

int FusoHorarioSistemaMinutos(TDateTime utc)
{
    const std::time_t tt = ParaTimeT(utc);
    std::tm lt{};
    localtime_r(&tt, &lt);
    return static_cast<int>(lt.tm_gmtoff / 60);
}

int FusoHorarioMinutos(const TDFeFusoHorario& fuso, TDateTime utc)
{
    switch (fuso.Modo) {
    case TTimeZoneModoDeteccao::tzManual:
        return LerFusoHorario(fuso.Str);
    case TTimeZoneModoDeteccao::tzPCN:
        return FusoHorarioMinutosUF(fuso.UF);
    case TTimeZoneModoDeteccao::tzSistema:
        break;
    }
    return FusoHorarioSistemaMinutos(utc);
}

std::string FusoHorarioTexto(const TDFeFusoHorario& fuso, TDateTime horaLocal)
{
    if (fuso.Modo != TTimeZoneModoDeteccao::tzSistema)
        return FormatarFusoHorario(FusoHorarioMinutos(fuso, horaLocal));
    // The machine's zone for a wall time: let the C library find the moment (summer time included).
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(horaLocal, y, mo, d, h, mi, s, ms);
    // The C library looks at the zone file again on every call (a system call each time): a batch
    // of documents of one minute asks once per thread, as long as TZ stays the same. Zones change
    // their offset on whole minutes.
    struct TUltimo {
        int y = -1, mo = 0, d = 0, h = 0, mi = 0;
        std::string tz;
        long offset = 0;
    };
    thread_local TUltimo ultimo;
    const char* tzAgora = std::getenv("TZ");
    const std::string_view tz = tzAgora ? tzAgora : "";
    if (ultimo.y != y || ultimo.mo != mo || ultimo.d != d || ultimo.h != h || ultimo.mi != mi || ultimo.tz != tz) {
        std::tm lt{};
        lt.tm_year = y - 1900;
        lt.tm_mon = mo - 1;
        lt.tm_mday = d;
        lt.tm_hour = h;
        lt.tm_min = mi;
        lt.tm_sec = s;
        lt.tm_isdst = -1;
        std::mktime(&lt);
        ultimo = {y, mo, d, h, mi, std::string(tz), lt.tm_gmtoff};
    }
    return FormatarFusoHorario(static_cast<int>(ultimo.offset / 60));
}

TDateTime AgoraUTC()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return TDateTime(kUnixEpochDias + static_cast<double>(ms) / (kSegundosDia * 1000.0));
}

TDateTime DataHoraNoFuso(const TDFeFusoHorario& fuso, TDateTime utc)
{
    return utc + FusoHorarioMinutos(fuso, utc) / (24.0 * 60.0);
}

TDFeFusoHorario FusoHorarioDFe(const TREVuDFe& componente)
{
    const TWebServicesConf& ws = componente.Configuracoes.WebServices;
    TDFeFusoHorario f;
    f.Modo = ws.TimeZoneModo;
    f.Str = ws.TimeZoneStr;
    f.UF = ws.UF();
    return f;
}

TDateTime ObterDataHoraFusoDFe(const TREVuDFe& componente, TDateTime agoraUTC)
{
    return DataHoraNoFuso(FusoHorarioDFe(componente), agoraUTC);
}
