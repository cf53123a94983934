#pragma once
// The write-event holders the EFD ICMS/IPI file component publishes for blocks 0, B, D and E
// (EventsBloco_0, EventsBloco_B, EventsBloco_D, EventsBloco_E). A holder only keeps the handlers it is given and
// hands each to the event of the same name of its block's writer, which is the one the writer
// calls; a program sets the handlers on the component without reaching into its blocks.

#include "fiscal/sped/REVuSped.h"
#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_D_Class.h"
#include "fiscal/sped/efd/REVuEFDBloco_E_Class.h"

// One published write event of a holder. Assigning a handler stores it here and assigns the same
// handler to the block writer's event it was made for; reading gives the handler stored here. A
// handler assigned directly on the block writer does not pass through here, and reading still gives
// the one stored here. The block writer must outlive the event.
class TEventoPublicado {
public:
    explicit TEventoPublicado(TWriteRegistroEvent& eventoDoBloco) : m_eventoDoBloco(&eventoDoBloco) {}
    TEventoPublicado(const TEventoPublicado&) = delete;
    TEventoPublicado& operator=(const TEventoPublicado&) = delete;

    // Stores `handler` (an empty one clears the event) here and in the block writer's event.
    TEventoPublicado& operator=(TWriteRegistroEvent handler);
    // The handler stored here; empty when none was given.
    const TWriteRegistroEvent& Get() const noexcept { return m_handler; }
    operator const TWriteRegistroEvent&() const noexcept { return m_handler; }

private:
    TWriteRegistroEvent m_handler;
    TWriteRegistroEvent* m_eventoDoBloco;
};

// The events of block 0: Before, On and After of 0000, 0200, 0206, 0500, 0600 and 0990.
class TEventsBloco_0 {
public:
    // Hands every handler to the event of the same name of `bloco`, which must outlive the holder.
    explicit TEventsBloco_0(TBloco_0& bloco);

    TEventoPublicado OnBeforeWriteRegistro0000, OnBeforeWriteRegistro0200, OnBeforeWriteRegistro0206,
        OnBeforeWriteRegistro0500, OnBeforeWriteRegistro0600, OnBeforeWriteRegistro0990;
    TEventoPublicado OnWriteRegistro0000, OnWriteRegistro0200, OnWriteRegistro0206, OnWriteRegistro0500,
        OnWriteRegistro0600, OnWriteRegistro0990;
    TEventoPublicado OnAfterWriteRegistro0000, OnAfterWriteRegistro0200, OnAfterWriteRegistro0206,
        OnAfterWriteRegistro0500, OnAfterWriteRegistro0600, OnAfterWriteRegistro0990;
};

// Block B writes its lines as built: the holder is published like the others and holds no event.
class TEventsBloco_B {};

// The events of block D: Before, On and After of D100, D110 and D510.
class TEventsBloco_D {
public:
    // Hands every handler to the event of the same name of `bloco`, which must outlive the holder.
    explicit TEventsBloco_D(TBloco_D& bloco);

    TEventoPublicado OnBeforeWriteRegistroD100, OnBeforeWriteRegistroD110, OnBeforeWriteRegistroD510;
    TEventoPublicado OnWriteRegistroD100, OnWriteRegistroD110, OnWriteRegistroD510;
    TEventoPublicado OnAfterWriteRegistroD100, OnAfterWriteRegistroD110, OnAfterWriteRegistroD510;
};

// The events of block E: Before, On and After of E990.
class TEventsBloco_E {
public:
    // Hands every handler to the event of the same name of `bloco`, which must outlive the holder.
    explicit TEventsBloco_E(TBloco_E& bloco);

    TEventoPublicado OnBeforeWriteRegistroE990, OnWriteRegistroE990, OnAfterWriteRegistroE990;
};
