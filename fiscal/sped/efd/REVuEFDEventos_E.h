#pragma once
// The write events of block E as the EFD ICMS/IPI file component publishes them: a holder that
// keeps the handlers of the E990 events and hands each one on to the event of the same name of
// the file's block E writer, which is the one called while the block is written.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_E_Class.h"

class TEventsBloco_E {
public:
    // `ABloco_E` is the file's block E writer, which must outlive the holder. The holder starts
    // with no handler and leaves the writer's events as they are.
    explicit TEventsBloco_E(TBloco_E& ABloco_E) : m_bloco(&ABloco_E) {}
    TEventsBloco_E(const TEventsBloco_E&) = delete;
    TEventsBloco_E& operator=(const TEventsBloco_E&) = delete;

    // The handler last set here (a handler set directly on the writer does not show here).
    const TWriteRegistroEvent& OnBeforeWriteRegistroE990() const { return m_onBeforeWriteRegistroE990; }
    const TWriteRegistroEvent& OnWriteRegistroE990() const { return m_onWriteRegistroE990; }
    const TWriteRegistroEvent& OnAfterWriteRegistroE990() const { return m_onAfterWriteRegistroE990; }

    // Keeps `value` (an empty one removes the handler) and gives the same handler to the writer's
    // event of that name.
    void SetOnBeforeWriteRegistroE990(TWriteRegistroEvent value);
    void SetOnWriteRegistroE990(TWriteRegistroEvent value);
    void SetOnAfterWriteRegistroE990(TWriteRegistroEvent value);

private:
    TBloco_E* m_bloco;
    TWriteRegistroEvent m_onBeforeWriteRegistroE990;
    TWriteRegistroEvent m_onWriteRegistroE990;
    TWriteRegistroEvent m_onAfterWriteRegistroE990;
};
