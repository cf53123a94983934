#include "payments/boleto/bancos/REVuBancoAsaas.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoAsaas, cobBancoAsaas);

namespace {

const char* const kClasse = "TREVuBancoAsaas";

}  // namespace

TREVuBancoAsaas::TREVuBancoAsaas(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_nome = "ASAAS";
    m_numero = 461;
    m_digito = 8;
    m_tamanhoMaximoNossoNum = 9;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoAsaas::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    return "111" + campos::Zeros(20 - m_tamanhoMaximoNossoNum) +
           CampoNumero(Trim(ATitulo.NossoNumero()), m_tamanhoMaximoNossoNum, "Nosso número") +
           CampoNumero(Trim(ATitulo.Carteira()), m_tamanhoCarteira, "Carteira");
}

void TREVuBancoAsaas::EhObrigatorioAgenciaDV() {}

std::string TREVuBancoAsaas::MontarCampoNossoNumero(TREVuTitulo& ATitulo) { return ATitulo.NossoNumero(); }

std::string TREVuBancoAsaas::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& cedente = Cedente();
    std::string conta = cedente.Conta();
    const std::size_t primeiro = conta.find_first_not_of('0');
    conta = primeiro == std::string::npos ? (conta.empty() ? conta : "0") : conta.substr(primeiro);
    return cedente.Agencia() + " / " + conta + "-" + cedente.ContaDigito;
}

void TREVuBancoAsaas::GerarRegistroHeader400(int, TStringList&) {
    throw EREVuBoletoAsaasException(MetodoNaoImplementado(kClasse, "Remessa CNAB400"));
}

std::string TREVuBancoAsaas::GerarRegistroHeader240(int) {
    throw EREVuBoletoAsaasException(MetodoNaoImplementado(kClasse, "Remessa CNAB240"));
}

void TREVuBancoAsaas::LerRetorno400(TStringList&) {
    throw EREVuBoletoAsaasException(MetodoNaoImplementado(kClasse, "Retorno CNAB400"));
}

void TREVuBancoAsaas::LerRetorno240(TStringList&) {
    throw EREVuBoletoAsaasException(MetodoNaoImplementado(kClasse, "Retorno CNAB240"));
}
