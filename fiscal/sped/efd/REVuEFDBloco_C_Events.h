#pragma once
// The holders of block C's write events and of its C100 check, which the EFD file component owns
// and publishes as EventsBloco_C and ChecksBloco_C. Block C reads them from the component at each
// write, so a handler set on the component between two passes takes effect at the next one.

#include "fiscal/sped/REVuSped.h"

#include <functional>

class TRegistroC100;

// The C100 check: called with each document before it is written. Setting AAbortar to True skips
// that document (no line of it or of its children, nothing counted); the flag keeps the value the
// handler left at its previous call.
using TCheckRegistroEvent = std::function<void(TRegistroC100& ARegistro, bool& AAbortar)>;

// The write events of block C. Before and After are called once per parent record (also when its
// list is empty), On for every line; none has a side effect when set.
class TEventsBloco_C {
public:
    TWriteRegistroEvent OnBeforeWriteRegistroC111, OnBeforeWriteRegistroC120, OnBeforeWriteRegistroC170,
        OnBeforeWriteRegistroC470, OnBeforeWriteRegistroC465, OnBeforeWriteRegistroC510;
    TWriteRegistroEvent OnWriteRegistroC111, OnWriteRegistroC120, OnWriteRegistroC170, OnWriteRegistroC460,
        OnWriteRegistroC465, OnWriteRegistroC470, OnWriteRegistroC510;
    TWriteRegistroEvent OnAfterWriteRegistroC111, OnAfterWriteRegistroC120, OnAfterWriteRegistroC170,
        OnAfterWriteRegistroC465, OnAfterWriteRegistroC470, OnAfterWriteRegistroC510;
};

// The checks of block C.
class TChecksBloco_C {
public:
    TCheckRegistroEvent OnCheckRegistroC100;
};

// What block C needs of the component that created it: the two holders. The component outlives
// the block.
class TDonoBloco_C {
public:
    virtual ~TDonoBloco_C() = default;
    virtual TEventsBloco_C& EventsBloco_C() = 0;
    virtual TChecksBloco_C& ChecksBloco_C() = 0;
};
