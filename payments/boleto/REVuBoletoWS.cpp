#include "payments/boleto/REVuBoletoWS.h"

namespace {

TBoletoWSFactory& Fabrica() {
    static TBoletoWSFactory fabrica;
    return fabrica;
}

}  // namespace

TBoletoWSFactory RegistrarBoletoWS(TBoletoWSFactory factory) {
    TBoletoWSFactory anterior = std::move(Fabrica());
    Fabrica() = std::move(factory);
    return anterior;
}

std::unique_ptr<TBoletoWS> CriarBoletoWS(TREVuBoleto& owner) {
    if (!Fabrica()) throw EREVuBoleto("Web services de boleto não disponíveis");
    return Fabrica()(owner);
}
