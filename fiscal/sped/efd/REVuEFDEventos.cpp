#include "fiscal/sped/efd/REVuEFDEventos.h"

#include <utility>

TEventoPublicado& TEventoPublicado::operator=(TWriteRegistroEvent handler)
{
    m_handler = handler;
    *m_eventoDoBloco = std::move(handler);
    return *this;
}

TEventsBloco_0::TEventsBloco_0(TBloco_0& b)
    : OnBeforeWriteRegistro0000(b.OnBeforeWriteRegistro0000), OnBeforeWriteRegistro0200(b.OnBeforeWriteRegistro0200),
      OnBeforeWriteRegistro0206(b.OnBeforeWriteRegistro0206), OnBeforeWriteRegistro0500(b.OnBeforeWriteRegistro0500),
      OnBeforeWriteRegistro0600(b.OnBeforeWriteRegistro0600), OnBeforeWriteRegistro0990(b.OnBeforeWriteRegistro0990),
      OnWriteRegistro0000(b.OnWriteRegistro0000), OnWriteRegistro0200(b.OnWriteRegistro0200),
      OnWriteRegistro0206(b.OnWriteRegistro0206), OnWriteRegistro0500(b.OnWriteRegistro0500),
      OnWriteRegistro0600(b.OnWriteRegistro0600), OnWriteRegistro0990(b.OnWriteRegistro0990),
      OnAfterWriteRegistro0000(b.OnAfterWriteRegistro0000), OnAfterWriteRegistro0200(b.OnAfterWriteRegistro0200),
      OnAfterWriteRegistro0206(b.OnAfterWriteRegistro0206), OnAfterWriteRegistro0500(b.OnAfterWriteRegistro0500),
      OnAfterWriteRegistro0600(b.OnAfterWriteRegistro0600), OnAfterWriteRegistro0990(b.OnAfterWriteRegistro0990)
{
}

TEventsBloco_D::TEventsBloco_D(TBloco_D& b)
    : OnBeforeWriteRegistroD100(b.OnBeforeWriteRegistroD100), OnBeforeWriteRegistroD110(b.OnBeforeWriteRegistroD110),
      OnBeforeWriteRegistroD510(b.OnBeforeWriteRegistroD510), OnWriteRegistroD100(b.OnWriteRegistroD100),
      OnWriteRegistroD110(b.OnWriteRegistroD110), OnWriteRegistroD510(b.OnWriteRegistroD510),
      OnAfterWriteRegistroD100(b.OnAfterWriteRegistroD100), OnAfterWriteRegistroD110(b.OnAfterWriteRegistroD110),
      OnAfterWriteRegistroD510(b.OnAfterWriteRegistroD510)
{
}

TEventsBloco_E::TEventsBloco_E(TBloco_E& b)
    : OnBeforeWriteRegistroE990(b.OnBeforeWriteRegistroE990), OnWriteRegistroE990(b.OnWriteRegistroE990),
      OnAfterWriteRegistroE990(b.OnAfterWriteRegistroE990)
{
}
