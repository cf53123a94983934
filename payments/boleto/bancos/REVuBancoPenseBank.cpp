// PenseBank: the Banco do Brasil layout under its own identity and printed fields.

#include "payments/boleto/bancos/REVuBancoPenseBank.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoPenseBank, cobPenseBankAPI);

TREVuBancoPenseBank::TREVuBancoPenseBank(TREVuBanco& owner) : TREVuBancoBrasil(owner) {
    m_nome = "Pense Bank";
    m_codigosMoraAceitos = "0123";
}

std::string TREVuBancoPenseBank::MontarNossoNumeroCompleto(TREVuTitulo& ATitulo) {
    return "000" + TREVuBancoBrasil::MontarNossoNumeroCompleto(ATitulo);
}

std::string TREVuBancoPenseBank::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    // Outside the Banco do Brasil API mode, which never applies to this collection type, the
    // Banco do Brasil barcode takes the full nosso número that this one carries after its "000".
    return TREVuBancoBrasil::MontarCodigoBarras(ATitulo);
}

std::string TREVuBancoPenseBank::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return "000" + TREVuBancoBrasil::MontarCampoNossoNumero(ATitulo);
}

std::string TREVuBancoPenseBank::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return Trim(c.Agencia()) + "/" + IntToStr(StrToInt64Def(c.Conta(), 0));
}

std::string TREVuBancoPenseBank::MontarCampoCarteira(TREVuTitulo& ATitulo) { return ATitulo.Carteira(); }
