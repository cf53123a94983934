#include "payments/boleto/bancos/REVuBancoCora.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoCora, cobBancoCora);

namespace {

const char* const kClasse = "TREVuBancoCora";

// The first 8 letters and digits of the beneficiary's CNPJ or CPF: the CNPJ root.
std::string RaizDocumento(const TREVuCedente& cedente) {
    return campos::LetrasEDigitosMaiusculos(cedente.CNPJCPF()).substr(0, 8);
}

}  // namespace

TREVuBancoCora::TREVuBancoCora(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 9;
    m_nome = "CORA";
    m_numero = 403;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoCora::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const std::string raiz = RaizDocumento(Cedente());
    if (raiz.size() != 8 || !SoDigitos(raiz))
        throw EREVuBoleto("CNPJ/CPF do beneficiário sem a raiz de 8 dígitos do código de barras: \"" + raiz + "\"");
    return "00000" + raiz + CampoNumero(ATitulo.NossoNumero(), m_tamanhoMaximoNossoNum, "Nosso número") +
           CampoNumero(Trim(ATitulo.Carteira()), m_tamanhoCarteira, "Carteira");
}

std::string TREVuBancoCora::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return RaizDocumento(Cedente()) + ATitulo.NossoNumero();
}

std::string TREVuBancoCora::MontarCampoCodigoCedente(TREVuTitulo&) { return Cedente().Agencia(); }

void TREVuBancoCora::GerarRegistroHeader400(int, TStringList&) {
    throw EREVuBoletoCoraException(MetodoNaoImplementado(kClasse, "Remessa 400"));
}

std::string TREVuBancoCora::GerarRegistroHeader240(int) {
    throw EREVuBoletoCoraException(MetodoNaoImplementado(kClasse, "Remessa 240"));
}

void TREVuBancoCora::LerRetorno400(TStringList&) {
    throw EREVuBoletoCoraException(MetodoNaoImplementado(kClasse, "Retorno 400"));
}

void TREVuBancoCora::LerRetorno240(TStringList&) {
    throw EREVuBoletoCoraException(MetodoNaoImplementado(kClasse, "Retorno 240"));
}
