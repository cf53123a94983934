// The Sicredi layout: identity, nosso número, free field and barcode, the printed beneficiary
// code and the remittance file name.

#include "payments/boleto/bancos/REVuBancoSicredi.h"

#include "payments/boleto/bancos/REVuBancoSicrediCampos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

REVU_REGISTRAR_BANCO(TREVuBancoSicredi, cobSicred);

namespace sicredi {

std::string Esq(std::string_view texto, int n, char c) { return PadLeft(TextoRemessa(texto), n, c); }

std::string SemAcento(std::string_view texto, int n) { return CampoTexto(RemoverAcentosRemessa(TextoRemessa(texto)), n); }

std::string Numero(long long valor, int n, std::string_view campo) { return CampoNumero(std::to_string(valor), n, campo); }

std::string Valor(Currency valor, int n, std::string_view campo) { return CampoValor(valor, n, campo); }

std::string ValorDouble(double valor, int n, std::string_view campo) {
    return CampoValor(Currency::FromDouble(valor, TRoundingMode::HalfEven), n, campo);
}

long long Dias(TDateTime de, TDateTime ate) { return campos::DiasEntre(de, ate); }

}  // namespace sicredi

using namespace sicredi;

TREVuBancoSicredi::TREVuBancoSicredi(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 748;
    m_digito = 10;
    m_nome = "Sicredi";
    m_tamanhoMaximoNossoNum = 5;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 5;
    m_tamanhoCarteira = 1;
    m_codigosMoraAceitos = "AB0123";
    m_codigosGeracaoAceitos = "023456789";
    m_layoutVersaoArquivo = 81;
    m_layoutVersaoLote = 40;
}

bool TREVuBancoSicredi::EhCnab400() const { return Boleto().LayoutRemessa == TREVuLayoutRemessa::c400; }

std::string TREVuBancoSicredi::GetLocalPagamento() {
    return "Pagável preferencialmente nas cooperativas de crédito do " + m_nome;
}

std::string TREVuBancoSicredi::DefinePosto() const {
    for (char c : Cedente().AgenciaDigito)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return "00";
    return Cedente().AgenciaDigito;
}

std::string TREVuBancoSicredi::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    const std::string& geracao = ATitulo.CodigoGeracao();
    std::string base = cedente.Agencia() + PadLeft(OnlyNumber(DefinePosto()), 2, '0') +
                       PadLeft(cedente.CodigoCedente, 5, '0');
    if (cedente.ResponEmissao == TREVuResponEmissao::tbBancoEmite && Length(geracao) == 3)
        base += geracao;
    else
        base += FormatDateTime("yy", ATitulo.DataDocumento) + geracao;
    base += RightStr(ATitulo.NossoNumero(), 5);
    // A letter in a stored code would be weighed by its character code.
    if (!SoDigitos(base))
        throw EREVuBoleto("Cooperativa, posto, código do beneficiário e nosso número devem ter apenas dígitos: \"" +
                          base + "\"");
    Modulo().CalculoPadrao();
    Modulo().Documento = base;
    Modulo().Calcular();
    return std::to_string(Modulo().DigitoFinal());
}

std::string TREVuBancoSicredi::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const bool bancoEmite = Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite;
    const std::string nosso = ATitulo.NossoNumero();
    const std::string& geracao = ATitulo.CodigoGeracao();
    if (bancoEmite && (Trim(nosso).empty() || Trim(nosso) == "00000")) return {};
    const std::string sequencia = RightStr(nosso, 5);
    if (bancoEmite && Length(geracao) == 3)
        return Copy(geracao, 1, 2) + "/" + Copy(geracao, 3, 1) + sequencia + "-" + CalcularDigitoVerificador(ATitulo);
    return FormatDateTime("yy", ATitulo.DataDocumento) + "/" + geracao + sequencia + "-" +
           CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoSicredi::MontarCampoLivre(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    const std::string modalidade = Trim(cedente.Modalidade);
    std::string campo = (modalidade.empty() ? std::string("1") : Copy(modalidade, 1, 1)) + "1" +
                        OnlyNumber(MontarCampoNossoNumero(ATitulo)) + PadLeft(OnlyNumber(cedente.Agencia()), 4, '0') +
                        PadLeft(OnlyNumber(DefinePosto()), 2, '0') + PadLeft(OnlyNumber(cedente.CodigoCedente), 5, '0') +
                        "10";
    Modulo().CalculoPadrao();
    Modulo().MultiplicadorFinal = 9;
    Modulo().Documento = campo;
    Modulo().Calcular();
    return campo + std::to_string(Modulo().DigitoFinal());
}

std::string TREVuBancoSicredi::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const int64_t centavos = ATitulo.ValorDocumento().ToScaled(2, TRoundingMode::HalfEven);
    if (centavos < 0 || centavos > 9999999999LL)
        throw EREVuBoleto("Valor do documento fora do código de barras: " + ATitulo.ValorDocumento().ToString());
    const std::string campoLivre = MontarCampoLivre(ATitulo);
    // A free field of the wrong width (a number still to be issued, a code of letters) would
    // give a barcode no bank can read.
    if (campoLivre.size() != 25 || !SoDigitos(campoLivre))
        throw EREVuBoleto("Campo livre do código de barras inválido: \"" + campoLivre + "\"");
    const std::string codigo = "7489" + CalcularFatorVencimento(ATitulo.Vencimento()) +
                               PadLeft(std::to_string(centavos), 10, '0') + campoLivre;
    std::string digito = CalcularDigitoCodigoBarras(codigo);
    int d = -1;
    if (!TryStrToInt(digito, d) || d <= 0 || d > 9) digito = "1";
    return "7489" + digito + codigo.substr(4);
}

std::string TREVuBancoSicredi::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& cedente = Cedente();
    return cedente.Agencia() + "." + PadLeft(OnlyNumber(DefinePosto()), 2, '0') + "." +
           PadLeft(cedente.CodigoCedente, 5, '0');
}

std::string TREVuBancoSicredi::CalcularNomeArquivoRemessa() {
    const TREVuBoleto& boleto = Boleto();
    const std::string pasta = PastaArquivoRemessa();
    if (!boleto.NomeArqRemessa.empty()) return pasta + boleto.NomeArqRemessa;
    int ano = 0, mes = 0, dia = 0;
    DecodeDate(boleto.Agora(), ano, mes, dia);
    static const char* const kMeses = "123456789OND";
    const std::string raiz = pasta + PadLeft(Copy(Cedente().CodigoCedente, 1, 5), 5, '0') +
                             std::string(1, kMeses[mes - 1]) + PadLeft(std::to_string(dia), 2, '0');
    auto existe = [](const std::string& nome) { return FileExists(nome) || DirectoryExists(nome); };
    std::string nome = raiz + ".crm";
    for (int n = 1; existe(nome); ++n)
        nome = raiz + (n <= 9 ? ".rm" : n <= 99 ? ".m" : ".") + std::to_string(n);
    return nome;
}

std::string TREVuBancoSicredi::DefineDataDesconto(TREVuTitulo& ATitulo, const std::string& AFormat) {
    const bool comData = ATitulo.TipoDesconto == TREVuTipoDesconto::tdValorFixoAteDataInformada ||
                         ATitulo.TipoDesconto == TREVuTipoDesconto::tdPercentualAteDataInformada;
    if (ATitulo.ValorDesconto > Currency() && DataDefinida(ATitulo.DataDesconto) && comData)
        return FormatDateTime(AFormat, ATitulo.DataDesconto);
    return Zeros(Length(AFormat));
}

std::string TREVuBancoSicredi::TipoDescontoToString(TREVuTipoDesconto AValue) {
    std::string codigo = TREVuBancoClass::TipoDescontoToString(AValue);
    if (EhCnab400()) {
        const bool percentual = AValue == TREVuTipoDesconto::tdPercentualAteDataInformada ||
                                AValue == TREVuTipoDesconto::tdPercentualSobreValorNominalDiaCorrido ||
                                AValue == TREVuTipoDesconto::tdPercentualSobreValorNominalDiaUtil;
        codigo = percentual ? "B" : "A";
    }
    return codigo;
}

double TREVuBancoSicredi::CalcularPercentualMulta(const TREVuTitulo& ATitulo) const {
    if (!ATitulo.MultaValorFixo) return ATitulo.PercentualMulta;
    if (ATitulo.ValorDocumento() > Currency()) return ATitulo.PercentualMulta / ATitulo.ValorDocumento().ToDouble() * 100;
    return 0;
}

std::string TREVuBancoSicredi::DefineNossoNumeroRetorno(const std::string& ALinha) {
    const int tamanho = Boleto().LerNossoNumeroCompleto ? TamanhoMaximoNossoNum() : TamanhoMaximoNossoNum() - 1;
    return Copy(ALinha, DefinePosicaoNossoNumeroRetorno(), tamanho);
}

int TREVuBancoSicredi::DefinePosicaoNossoNumeroRetorno() { return 48; }
