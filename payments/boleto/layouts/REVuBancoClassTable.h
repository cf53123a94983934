#pragma once
// The bank-layout registry: for each collection type, the factory of the layout class that serves
// it. Each bank's layout file fills its own rows with one line,
//     REVU_REGISTRAR_BANCO(TREVuBancoSicredi, cobSicred);
// (several types may share one class), so banks are added without touching the selector. A type
// with no row gets the base layout.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/boleto/REVuBoletoTipos.h"

#include <functional>
#include <initializer_list>
#include <memory>

// Builds a layout object with the selector as owner.
using TREVuBancoClassFactory = std::function<std::unique_ptr<TREVuBancoClass>(TREVuBanco&)>;

// Puts `factory` in the rows of `tipos`, replacing what was there, and returns the factory that
// was in the row of the first type (empty when none was). An empty factory clears the rows.
// Throws EREVuBoleto for a type outside the enumeration.
TREVuBancoClassFactory RegistrarBancoClass(std::initializer_list<TREVuTipoCobranca> tipos,
                                           TREVuBancoClassFactory factory);
// True when a layout class is registered for `tipo`.
bool BancoClassRegistrado(TREVuTipoCobranca tipo);
// A new layout object for `tipo` owned by the caller, built with `owner` as its selector: the
// registered class, or the base layout when none is registered.
std::unique_ptr<TREVuBancoClass> CriarBancoClass(TREVuTipoCobranca tipo, TREVuBanco& owner);

// Registers CLASSE for the given collection types when the program starts.
#define REVU_REGISTRAR_BANCO(CLASSE, ...) REVU_REGISTRAR_BANCO_EM(CLASSE, __COUNTER__, __VA_ARGS__)
#define REVU_REGISTRAR_BANCO_EM(CLASSE, N, ...) REVU_REGISTRAR_BANCO_N(CLASSE, N, __VA_ARGS__)
#define REVU_REGISTRAR_BANCO_N(CLASSE, N, ...)                                                       \
    namespace {                                                                                      \
    [[maybe_unused]] const bool kBancoRegistrado##N = [] {                                           \
        using enum TREVuTipoCobranca;                                                                \
        RegistrarBancoClass({__VA_ARGS__}, [](TREVuBanco& owner) -> std::unique_ptr<TREVuBancoClass> { \
            return std::make_unique<CLASSE>(owner);                                                  \
        });                                                                                          \
        return true;                                                                                 \
    }();                                                                                             \
    }
