#include "payments/boleto/REVuBoletoConversao.h"

#include "platform/rtl/SysUtils.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

template <class E, std::size_t N>
using TTabela = std::array<std::pair<std::string_view, E>, N>;

constexpr TTabela<TOperacao, 10> kOperacoes = {{
    {"INCLUI_BOLETO", TOperacao::tpInclui},
    {"ALTERA_BOLETO", TOperacao::tpAltera},
    {"BAIXA_BOLETO", TOperacao::tpBaixa},
    {"CONSULTA_BOLETO", TOperacao::tpConsulta},
    {"GERA_TICKET", TOperacao::tpTicket},
    {"CONSULTA_BOLETO_DETALHE", TOperacao::tpConsultaDetalhe},
    {"PIX_CRIAR", TOperacao::tpPIXCriar},
    {"PIX_CANCELAR", TOperacao::tpPIXCancelar},
    {"PIX_CONSULTAR", TOperacao::tpPIXConsultar},
    {"CANCELAR_BOLETO", TOperacao::tpCancelar},
}};

constexpr TTabela<TREVuCodigoJuros, 5> kCodigosJuros = {{
    {"VALOR_POR_DIA", TREVuCodigoJuros::cjValorDia},
    {"TAXA_MENSAL", TREVuCodigoJuros::cjTaxaMensal},
    {"ISENTO", TREVuCodigoJuros::cjIsento},
    {"VALOR_MENSAL", TREVuCodigoJuros::cjValorMensal},
    {"TAXA_DIARIA", TREVuCodigoJuros::cjTaxaDiaria},
}};

constexpr TTabela<TREVuCodigoNegativacao, 8> kCodigosNegativacao = {{
    {"NENHUM", TREVuCodigoNegativacao::cnNenhum},
    {"PROTESTAR", TREVuCodigoNegativacao::cnProtestarCorrido},
    {"PROTESTAR_UTEIS", TREVuCodigoNegativacao::cnProtestarUteis},
    {"DEVOLVER", TREVuCodigoNegativacao::cnNaoProtestar},
    {"NEGATIVAR", TREVuCodigoNegativacao::cnNegativar},
    {"NAO_NEGATIVAR", TREVuCodigoNegativacao::cnNaoNegativar},
    {"CANCELAMENTO", TREVuCodigoNegativacao::cnCancelamento},
    {"NEGATIVAR_UTEIS", TREVuCodigoNegativacao::cnNegativarUteis},
}};

constexpr TTabela<TTipo_Pagamento, 4> kTiposPagamento = {{
    {"ACEITA_QUALQUER_VALOR", TTipo_Pagamento::tpAceita_Qualquer_Valor},
    {"ACEITA_VALORES_ENTRE_MINIMO_MAXIMO", TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo},
    {"NAO_ACEITA_VALOR_DIVERGENTE", TTipo_Pagamento::tpNao_Aceita_Valor_Divergente},
    {"SOMENTE_VALOR_MINIMO", TTipo_Pagamento::tpSomente_Valor_Minimo},
}};

constexpr TTabela<TREVuAceiteTitulo, 2> kAceites = {{
    {"S", TREVuAceiteTitulo::atSim},
    {"N", TREVuAceiteTitulo::atNao},
}};

constexpr TTabela<TMetodoHTTP, 5> kMetodos = {{
    {"POST", TMetodoHTTP::htPOST},
    {"GET", TMetodoHTTP::htGET},
    {"PATCH", TMetodoHTTP::htPATCH},
    {"PUT", TMetodoHTTP::htPUT},
    {"DELETE", TMetodoHTTP::htDELETE},
}};

// The last matching text wins, as the services' texts are read.
template <class E, std::size_t N>
E TextoToValor(bool& ok, std::string_view texto, const TTabela<E, N>& tabela) {
    ok = false;
    E valor = tabela[0].second;
    for (const auto& [t, v] : tabela)
        if (SameText(t, texto)) {
            ok = true;
            valor = v;
        }
    return valor;
}

template <class E, std::size_t N>
std::string ValorToTexto(E valor, const TTabela<E, N>& tabela) {
    std::string texto;
    for (const auto& [t, v] : tabela)
        if (v == valor) texto = t;
    return texto;
}

// The five element widths of each digit in Interleaved 2 of 5.
constexpr std::array<std::string_view, 10> kPadroesITF = {
    "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};

// The key of the digit pair "ab": the bar letters of a, upper-cased where b has a wide space.
std::array<std::string, 100> MontarChavesITF() {
    std::array<std::string, 100> chaves;
    for (int par = 0; par < 100; ++par) {
        const auto barras = kPadroesITF[par / 10];
        const auto espacos = kPadroesITF[par % 10];
        std::string chave(barras);
        for (std::size_t j = 0; j < chave.size(); ++j)
            if (espacos[j] == 'w') chave[j] = static_cast<char>(chave[j] - 'a' + 'A');
        chaves[par] = chave;
    }
    return chaves;
}

}  // namespace

TOperacao TextoToOperacaoWS(bool& ok, std::string_view texto) { return TextoToValor(ok, texto, kOperacoes); }
std::string OperacaoWSToTexto(TOperacao operacao) { return ValorToTexto(operacao, kOperacoes); }

TREVuCodigoJuros TextoToCodigoJuros(bool& ok, std::string_view texto) {
    return TextoToValor(ok, texto, kCodigosJuros);
}
std::string CodigoJurosToTexto(TREVuCodigoJuros codigoJuros) { return ValorToTexto(codigoJuros, kCodigosJuros); }

TREVuCodigoNegativacao TextoToCodigoNegativacao(bool& ok, std::string_view texto) {
    return TextoToValor(ok, texto, kCodigosNegativacao);
}
std::string CodigoNegativacaoToTexto(TREVuCodigoNegativacao codigo) {
    return ValorToTexto(codigo, kCodigosNegativacao);
}

TTipo_Pagamento TextoToTipoPagamento(bool& ok, std::string_view texto) {
    return TextoToValor(ok, texto, kTiposPagamento);
}
std::string TipoPagamentoToTexto(TTipo_Pagamento tipoPagamento) {
    return ValorToTexto(tipoPagamento, kTiposPagamento);
}

TREVuAceiteTitulo TextoToAceiteTitulo(bool& ok, std::string_view texto) { return TextoToValor(ok, texto, kAceites); }
std::string AceiteTituloToTexto(TREVuAceiteTitulo aceite) { return ValorToTexto(aceite, kAceites); }

std::string MetodoHTTPToTexto(TMetodoHTTP metodo) { return ValorToTexto(metodo, kMetodos); }

std::string TipoAmbienteWSToTexto(TTipoAmbienteWS ambiente) {
    switch (ambiente) {
    case TTipoAmbienteWS::tawsProducao: return "Produção";
    case TTipoAmbienteWS::tawsHomologacao: return "Homologação";
    case TTipoAmbienteWS::tawsSandBox: return "SandBox";
    }
    return {};
}

std::string ConverterBarrasITF25ParaDigitos(std::string_view texto) {
    static const std::array<std::string, 100> chaves = MontarChavesITF();
    std::string barras;
    for (char c : texto)
        if (c != '<' && c != '>') barras += c;
    std::string digitos;
    for (std::size_t inicio = 0, bloco = 1; inicio + 5 <= barras.size(); inicio += 5, ++bloco) {
        const std::string_view chave(barras.data() + inicio, 5);
        int par = -1;
        for (int i = 0; i < 100; ++i)
            if (chaves[i] == chave) par = i;
        if (par < 0)
            throw EREVuBoleto("Bloco inválido encontrado: \"" + std::string(chave) + "\" na posição " +
                              std::to_string(bloco));
        digitos += static_cast<char>('0' + par / 10);
        digitos += static_cast<char>('0' + par % 10);
    }
    return digitos;
}
