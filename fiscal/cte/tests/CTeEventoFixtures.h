#pragma once
// Small events for the tests of the CT-e event units: the key of a road CT-e of the writer's
// fixture issuer, and an event of each type filled so that its document passes the published
// schemas.

#include "fiscal/cte/eventos/REVuCTeEnvEvento.h"
#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte_evento_teste {

// A valid CT-e key of the fixture issuer (SP, June 2025, series 1, number 123).
inline std::string ChaveCTe()
{
    return GerarChaveAcesso(35, cte_teste::kCNPJEmitente, 1, EncodeDate(2025, 6, 10), 123, 1, 12345678, 57);
}

inline constexpr const char* kProtocolo = "135250000012345";
inline constexpr const char* kProtocolo2 = "135250000067890";
// 28 characters of Base64, as the delivery hashes are.
inline constexpr const char* kHash = "M2QxYjk0ZDhhZjQ0YzFlNmE5MGU=";

// The common part of an event of type `tipo` on ChaveCTe(): homologation, the issuer as author,
// sequence 1, 10/06/2025 10:30.
inline void PreencherEvento(cte::TInfEvento& ev, TREVuTipoEvento tipo)
{
    ev.tpAmb = TREVuTipoAmbiente::taHomologacao;
    ev.CNPJ = cte_teste::kCNPJEmitente;
    ev.chCTe = ChaveCTe();
    ev.dhEvento = EncodeDateTime(2025, 6, 10, 10, 30, 0, 0);
    ev.tpEvento = tipo;
    ev.nSeqEvento = 1;
}

// The alert lines, one per line.
inline std::string Alertas(const TREVuXmlWriter& w)
{
    std::string s;
    for (int i = 0; i < w.ListaDeAlertas.Count(); ++i) s += w.ListaDeAlertas[i] + "\n";
    return s;
}

}  // namespace cte_evento_teste
