#include "payments/boleto/REVuBoletoCedente.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"

#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A number the program fills to the bank's width; other texts stay as typed.
std::string PreencherNumero(const std::string& valor, int tamanho) {
    int numero = 0;
    if (!TryStrToInt(Trim(valor), numero) || numero == 0) return valor;
    return PadLeft(IntToStr(numero), tamanho, '0');
}

std::string LetrasEDigitosMaiusculos(std::string_view texto) {
    std::string saida;
    for (char c : texto)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) saida += c;
        else if (c >= 'a' && c <= 'z') saida += static_cast<char>(c - 'a' + 'A');
    return saida;
}

}  // namespace

TREVuCedente::TREVuCedente(TREVuBoleto& owner) : m_boleto(owner) {}

void TREVuCedente::SetAgencia(const std::string& value) {
    if (value == m_agencia) return;
    m_agencia = PreencherNumero(value, m_boleto.Banco().TamanhoAgencia());
}

void TREVuCedente::SetConta(const std::string& value) {
    if (value == m_conta) return;
    m_conta = PreencherNumero(value, m_boleto.Banco().TamanhoConta());
}

void TREVuCedente::SetCNPJCPF(const std::string& value) {
    if (value == m_cnpjcpf) return;
    const std::string documento = LetrasEDigitosMaiusculos(value);
    if (documento.empty()) {
        m_cnpjcpf.clear();
        return;
    }
    TREVuValidador validador;
    const bool cpf = TipoInscricao == TREVuPessoa::pFisica || documento.size() == 11;
    validador.TipoDocto = cpf ? TREVuValTipoDocto::docCPF : TREVuValTipoDocto::docCNPJ;
    validador.SetDocumento(RightStr(documento, cpf ? 11 : 14));
    // The validator's own exception is not a boleto failure; callers catch EREVuBoleto only.
    if (!validador.Validar()) throw EREVuBoleto(validador.MsgErro());
    m_cnpjcpf = validador.Formatar();
}
