#pragma once
// The program run headless as the document communicator (quelvar --comunicador): module
// "MorvComunicador", no screen and no messages, working the instruction queue of NFE_INSTRUCAO of
// the base of profile 0 until it is told to stop (SIGTERM or SIGINT).

#include "core/startup/uConfigSecret.h"

// Runs the communicator; returns the exit code (0 after a stop, 1 when it could not start). The
// pace and an extra trusted root for the authority's servers come from section COMUNICADOR of
// morvconfig.ini: IntervaloMs, EsperaInicial and EsperaMaxima (seconds), RaizesTLS (a PEM file
// of roots trusted beside the system's, for a company whose network re-signs TLS).
int RodaComunicador(int argc, char** argv, const IConfigSecret& secret);
