#pragma once
// The write events of block C of the EFD Contribuições file as the file component publishes them:
// each property reads and sets the handler held by the block C writer itself.

#include "fiscal/sped/contribuicoes/REVuEPCBloco_C_Class.h"

namespace contribuicoes {

class TEventsBloco_C {
public:
    // `bloco`: the block C writer of the file component, which outlives this object.
    explicit TEventsBloco_C(TBloco_C& bloco) : m_bloco(bloco) {}

    // The handlers of the block C writer, by reference: setting one sets it there.
    TWriteRegistroC481Event& OnBeforeWriteRegistroC481() { return m_bloco.OnBeforeWriteRegistroC481; }
    TWriteRegistroC485Event& OnBeforeWriteRegistroC485() { return m_bloco.OnBeforeWriteRegistroC485; }
    TWriteRegistroC491Event& OnBeforeWriteRegistroC491() { return m_bloco.OnBeforeWriteRegistroC491; }
    TWriteRegistroC495Event& OnBeforeWriteRegistroC495() { return m_bloco.OnBeforeWriteRegistroC495; }

private:
    TBloco_C& m_bloco;
};

}  // namespace contribuicoes
