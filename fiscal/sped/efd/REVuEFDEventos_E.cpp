#include "fiscal/sped/efd/REVuEFDEventos_E.h"

#include <utility>

void TEventsBloco_E::SetOnBeforeWriteRegistroE990(TWriteRegistroEvent value)
{
    m_onBeforeWriteRegistroE990 = std::move(value);
    m_bloco->OnBeforeWriteRegistroE990 = m_onBeforeWriteRegistroE990;
}

void TEventsBloco_E::SetOnWriteRegistroE990(TWriteRegistroEvent value)
{
    m_onWriteRegistroE990 = std::move(value);
    m_bloco->OnWriteRegistroE990 = m_onWriteRegistroE990;
}

void TEventsBloco_E::SetOnAfterWriteRegistroE990(TWriteRegistroEvent value)
{
    m_onAfterWriteRegistroE990 = std::move(value);
    m_bloco->OnAfterWriteRegistroE990 = m_onAfterWriteRegistroE990;
}
