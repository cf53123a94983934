#pragma once
// The time zone of the fiscal documents, worked out per call from the settings a component or a
// writer holds: the machine's zone, the zone of the configured state, or a fixed offset. Nothing
// process-wide is read from or written to settings of the platform.

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

class TREVuDFe;

// How the time of the documents is zoned: the machine's zone, the state's zone, or a fixed offset.
enum class TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

// The zone settings one call works with.
struct TDFeFusoHorario {
    TTimeZoneModoDeteccao Modo = TTimeZoneModoDeteccao::tzSistema;
    std::string Str;  // the fixed offset of tzManual, "-03:00"
    std::string UF;   // the state of tzPCN, "SP"
};

// Minutes east of UTC of a state's legal time: -300 for AC, -240 for AM, RO, RR, MT and MS, -180 for
// the others (and for "EX", the contingency authorities "SV..." and an unknown text). The country has
// kept no summer time since 2019, so the offset does not depend on the date.
int FusoHorarioMinutosUF(std::string_view uf);
// The offset of a text "-03:00", "+05:30" or "-0300" in minutes east of UTC. Throws
// EREVuDFeException "Fuso horário inválido: <text>" for anything else (hours above 14, minutes above 59).
int LerFusoHorario(std::string_view texto);
// The machine's offset, in minutes east of UTC, at the UTC moment `utc`.
int FusoHorarioSistemaMinutos(TDateTime utc);
// The offset of `fuso` at the UTC moment `utc`. Throws as LerFusoHorario for a bad tzManual text.
int FusoHorarioMinutos(const TDFeFusoHorario& fuso, TDateTime utc);
// The offset text ("-03:00") of a wall time `horaLocal` written in the zone of `fuso`, as the writers
// append it to their date-times. Throws as LerFusoHorario for a bad tzManual text.
std::string FusoHorarioTexto(const TDFeFusoHorario& fuso, TDateTime horaLocal);
// The universal time now.
TDateTime AgoraUTC();
// The UTC moment `utc` as a wall time in the zone of `fuso`.
TDateTime DataHoraNoFuso(const TDFeFusoHorario& fuso, TDateTime utc);

// The zone settings of a component: mode and fixed offset of its web-service settings, and the
// configured state.
TDFeFusoHorario FusoHorarioDFe(const TREVuDFe& componente);
// The date-time now (`agoraUTC`, the universal time) in the component's zone: the machine's local
// time for tzSistema, else the universal time shifted by the state's or the fixed offset. Throws as
// LerFusoHorario for a bad tzManual text.
TDateTime ObterDataHoraFusoDFe(const TREVuDFe& componente, TDateTime agoraUTC = AgoraUTC());
