// Pine's titles collected through Bradesco: the nosso número and its digit, the barcode and the
// printed fields of bank 237; every record is Pine's.

#include "payments/boleto/bancos/REVuBancoPineBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoPineBradesco, cobBancoPineBradesco);

TREVuBancoPineBradesco::TREVuBancoPineBradesco(TREVuBanco& owner) : TREVuBancoPine(owner) {
    m_nome = "Bradesco";
    m_numero = 237;
    m_numeroCorrespondente = 643;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoCarteira = 2;
    fCorrespondente = true;
}

std::string TREVuBancoPineBradesco::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo11(RestoModulo11(ATitulo.Carteira() + ATitulo.NossoNumero(), 2, 7), "P");
}

std::string TREVuBancoPineBradesco::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string conta = c.Conta();
    return MontarCodigoBarrasCampoLivre(ATitulo, PadLeft(OnlyNumber(c.Agencia()), 4, '0') + ATitulo.Carteira() +
                                                     ATitulo.NossoNumero() +
                                                     PadLeft(Length(conta) > 7 ? Copy(conta, Length(conta) - 6, 7) : conta,
                                                             7, '0') +
                                                     "0");
}

std::string TREVuBancoPineBradesco::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + "/" + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoPineBradesco::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

std::string TREVuBancoPineBradesco::DefineCampoNossoNumeroRemessa(TREVuTitulo& ATitulo) {
    const bool cliente = Cedente().ResponEmissao == TREVuResponEmissao::tbCliEmite;
    // Bradesco's digit is "P" for a remainder of 1: the number is checked as digits, its digit is not.
    return campos::Zeros(11) +
           (cliente ? CampoNumero(ATitulo.NossoNumero(), 12, "Nosso Número") +
                          CampoDigito(CalcularDigitoVerificador(ATitulo), "Dígito do Nosso Número")
                    : campos::Zeros(13)) +
           campos::Brancos(3);
}

std::string TREVuBancoPineBradesco::DefineCodigoResponEmissao(TREVuTitulo&) {
    return Cedente().ResponEmissao == TREVuResponEmissao::tbCliEmite ? "4" : "7";
}

void TREVuBancoPineBradesco::LerNossoNumeroRetorno(const std::string& ALinha, TREVuTitulo& ATitulo) {
    TREVuBancoPine::LerNossoNumeroRetorno(ALinha, ATitulo);
    ATitulo.Emissao().NossoNumeroCorrespondente = campos::Campo(ALinha, 95, m_tamanhoMaximoNossoNum);
}
