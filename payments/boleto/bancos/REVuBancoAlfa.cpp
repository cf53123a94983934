#include "payments/boleto/bancos/REVuBancoAlfa.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/SysUtils.h"

#include <span>

REVU_REGISTRAR_BANCO(TREVuBancoAlfa, cobBancoAlfa);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::LetrasEDigitosMaiusculos;
using motivos240::TextoDe;
using motivos240::TTexto;
using T = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasAlfa[] = {
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, T::toRetornoLiquidado, "06-Liquidação normal"},
    {7, T::toRetornoLiquidadoPorConta, "07-Liquidação por conta"},
    {9, T::toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {10, T::toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência"},
    {11, T::toRetornoTituloEmSer, "11-Em Ser – Arquivo de títulos pendentes"},
    {12, T::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, T::toRetornoTituloPagoEmCheque, "16-Título Pago em Cheque – Vinculado"},
    {17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {18, T::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {21, T::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, T::toRetornoTituloPagamentoCancelado, "22-Título Com Pagamento Cancelado"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {24, T::toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular"},
    {27, T::toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {28, T::toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {30, T::toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {32, T::toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, T::toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, T::toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {35, T::toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {68, T::toRetornoAcertoDadosRateioCredito, "68-Acerto dos dados do rateio de Crédito"},
    {69, T::toRetornoCancelamentoDadosRateio, "69-Cancelamento dos dados do rateio"},
};

struct TInstrucao {
    T tipo;
    int codigo;
};

const TInstrucao kInstrucoes[] = {
    {T::toRemessaBaixar, 2},
    {T::toRemessaConcederAbatimento, 4},
    {T::toRemessaCancelarAbatimento, 5},
    {T::toRemessaAlterarVencimento, 6},
    {T::toRemessaAlterarExclusivoCliente, 7},
    {T::toRemessaAlterarNumeroTituloBeneficiario, 8},
    {T::toRemessaProtestar, 9},
    {T::toRemessaNaoProtestar, 10},
    {T::toRemessaSustarProtestoBaixarTitulo, 18},
    {T::toRemessaSustarProtestoManterCarteira, 19},
    {T::toRemessaAlterarOutrosDados, 31},
};

// --- Motives -------------------------------------------------------------------------------------
// The bank's motives follow Bradesco's codes: each type names the codes it describes, the type of
// Bradesco's table their words are read from, and the texts the bank words its own way. The bank
// writes every text after the code and a separator of its own per group.

const int kAlteracaoRejeitada[] = {1, 4, 5, 8, 15, 16, 17, 18, 24, 29, 30, 31, 33, 34, 38, 39, 40, 42, 60, 85};
const int kBaixadoInstAgencia[] = {0, 14, 15, 16, 20};
const int kBaixadoViaArquivo[] = {10};
const int kBaixaRejeitada[] = {4, 7, 8, 10, 15, 40, 42, 60, 77, 85};
const int kDebitoTarifas[] = {3, 4, 8};
const int kDesagendamento[] = {81, 82};
const int kCEPIrregular[] = {48};
const int kInstrucaoRejeitada[] = {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31,
                                   33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 77, 85, 86};
const int kLiquidado[] = {0, 15};
const int kRegistroConfirmado[] = {0,  1,  4,  15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48, 50,
                                   53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 76, 86, 89, 90};
const int kRegistroRecusado[] = {2,  3,  4,  5,  7,  8,  9,  10, 16, 18, 20, 21, 22, 24,
                                 38, 44, 50, 63, 65, 68, 69, 70, 71, 72, 73, 74, 75};

const TTexto kTextosBaixadoViaArquivo[] = {{10, "Baixa comandada pelo cliente"}};
const TTexto kTextosTarifas[] = {{3, "Tarifa de sustação"}, {4, "Tarifa de protesto"}, {8, "Custas de protesto"}};
const TTexto kTextosInstrucao[] = {{28, "Código de desconto inválido"},
                                   {77, "Transferência para desconto não permitida para a carteira"}};
const TTexto kTextosRecusado[] = {{65, "Título rejeitado na operação - Cevar."}};

struct TMotivos {
    T tipo;
    std::span<const int> codigos;
    T tipoBradesco;
    const char* separador;
    std::span<const TTexto> proprios;
};

const TMotivos kMotivos[] = {
    {T::toRetornoAlteracaoOutrosDadosRejeitada, kAlteracaoRejeitada, T::toRetornoAlteracaoOutrosDadosRejeitada, "- ",
     {}},
    {T::toRetornoBaixadoInstAgencia, kBaixadoInstAgencia, T::toRetornoBaixadoInstAgencia, "- ", {}},
    {T::toRetornoBaixadoViaArquivo, kBaixadoViaArquivo, T::toRetornoBaixadoViaArquivo, "- ", kTextosBaixadoViaArquivo},
    {T::toRetornoBaixaRejeitada, kBaixaRejeitada, T::toRetornoBaixaRejeitada, "- ", {}},
    {T::toRetornoDebitoTarifas, kDebitoTarifas, T::toRetornoDebitoTarifas, "- ", kTextosTarifas},
    {T::toRetornoDesagendamentoDebitoAutomatico, kDesagendamento, T::toRetornoDesagendamentoDebitoAutomatico, "- ", {}},
    {T::toRetornoEntradaRejeitaCEPIrregular, kCEPIrregular, T::toRetornoEntradaRejeitaCEPIrregular, "- ", {}},
    {T::toRetornoInstrucaoRejeitada, kInstrucaoRejeitada, T::toRetornoComandoRecusado, "- ", kTextosInstrucao},
    {T::toRetornoLiquidado, kLiquidado, T::toRetornoLiquidado, "- ", {}},
    {T::toRetornoLiquidadoAposBaixaOuNaoRegistro, kLiquidado, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "- ", {}},
    {T::toRetornoLiquidadoEmCartorio, kLiquidado, T::toRetornoLiquidadoEmCartorio, "- ", {}},
    {T::toRetornoRegistroConfirmado, kRegistroConfirmado, T::toRetornoRegistroConfirmado, "-", {}},
    {T::toRetornoRegistroRecusado, kRegistroRecusado, T::toRetornoRegistroRecusado, "– ", kTextosRecusado},
};

// A text of Bradesco's table without the code it may begin with ("07-Agencia..." gives "Agencia...").
std::string SemCodigo(const std::string& texto) {
    std::size_t i = 0;
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
    if (i > 0 && i < texto.size() && (texto[i] == '-' || texto[i] == '=')) return texto.substr(i + 1);
    return texto;
}

std::string Motivo(T tipo, int codigo) {
    for (const auto& m : kMotivos) {
        if (m.tipo != tipo) continue;
        bool listado = false;
        for (int c : m.codigos) listado = listado || c == codigo;
        if (!listado) break;
        const char* texto = TextoDe(m.proprios, codigo);
        if (!texto) texto = MotivoBradesco(m.tipoBradesco, IntToStr(codigo));
        if (!texto) break;
        return PadLeft(IntToStr(codigo), 2, '0') + m.separador + SemCodigo(texto);
    }
    return OutrosMotivos(codigo);
}

// A whole number in at least `largura` digits (a longer one whole, as the boleto prints it).
std::string Zerado(int64_t numero, int largura) {
    const std::string texto = std::to_string(numero);
    return Length(texto) < largura ? PadLeft(texto, largura, '0') : texto;
}

// The digits of `texto` read as a number in `largura` positions; refused naming `campo` when longer.
std::string Inteiro(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(texto), 0)), largura, campo);
}

std::string Carteira3(TREVuTitulo& ATitulo) {
    return CampoNumero(IntToStr(StrToIntDef(Trim(ATitulo.Carteira()), 0)), 3, "Carteira");
}

}  // namespace

TREVuBancoAlfa::TREVuBancoAlfa(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 2;
    m_nome = "BANCO ALFA S.A.";
    m_numero = 25;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 5;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    m_codParametroMovimento = "32";
    m_moduloMultiplicadorInicial = 0;
    m_moduloMultiplicadorFinal = 7;
}

std::string TREVuBancoAlfa::GetLocalPagamento() { return "Pagável em qualquer Banco, mesmo após o vencimento."; }

// --- Nosso número and barcode --------------------------------------------------------------------

std::string TREVuBancoAlfa::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) {
    const std::string& carteira = ATitulo.Carteira();
    const bool semCarteira = carteira == "11" || carteira == "21" || carteira == "31" || carteira == "41";
    return (semCarteira ? std::string("00") : carteira) + PadLeft(ATitulo.NossoNumero(), m_tamanhoMaximoNossoNum, '0');
}

std::string TREVuBancoAlfa::DefineDigitoNossoNumero() { return DigitoModulo11(Modulo().ModuloFinal(), "0"); }

std::string TREVuBancoAlfa::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(ATitulo, nossoNumero, digito);
    // A number of more digits than its positions is refused: cut, it would name another title.
    return Inteiro(c.Agencia(), 4, "Agência") +
           CampoNumero(IntToStr(StrToIntDef(Trim(ATitulo.Carteira()), 0)), 2, "Carteira") +
           Inteiro(nossoNumero, 10, "Nosso Número") + CampoDigito(digito, "Dígito do nosso número") +
           // The account's last seven characters and its digit in seven positions keep the account.
           PadLeft(RightStr(c.Conta(), 7) + c.ContaDigito, 7, '0') + "0";
}

std::string TREVuBancoAlfa::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return Zerado(StrToInt64Def(OnlyNumber(ATitulo.NossoNumero()), 0), 10) + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoAlfa::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return Zerado(StrToInt64Def(OnlyNumber(c.Agencia()), 0), 4) + "/" +
           Zerado(StrToInt64Def(OnlyNumber(c.Conta()), 0), 7) + c.ContaDigito;
}

// --- Codes ---------------------------------------------------------------------------------------

std::string TREVuBancoAlfa::DefineEspecieDoc(TREVuTitulo& ATitulo) {
    static const char* const kEspecies[][2] = {{"DM", "01"}, {"NP", "02"}, {"RC", "03"}, {"NS", "04"}, {"CH", "05"}};
    const std::string especie = Trim(ATitulo.EspecieDoc);
    for (const auto& e : kEspecies)
        if (especie == e[0]) return e[1];
    return "99";
}

TREVuTipoOcorrencia TREVuBancoAlfa::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasAlfa, CodOcorrencia);
}

std::string TREVuBancoAlfa::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasAlfa, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoAlfa::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasAlfa, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

std::string TREVuBancoAlfa::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    return Motivo(TipoOcorrencia, CodMotivo);
}

// The CNAB 400 reader asks by the text of the code.
std::string TREVuBancoAlfa::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                           const std::string& CodMotivo) {
    const std::string codigo = Trim(CodMotivo);
    return SoDigitos(codigo) ? Motivo(TipoOcorrencia, StrToIntDef(codigo, 0)) : OutrosMotivos(codigo);
}

TREVuTipoOcorrencia TREVuBancoAlfa::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    for (const auto& i : kInstrucoes)
        if (i.codigo == CodOcorrencia) return i.tipo;
    return T::toRemessaRegistrar;
}

std::string TREVuBancoAlfa::TipoOcorrenciaToCodRemessa(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& i : kInstrucoes)
        if (i.tipo == TipoOcorrencia) return PadLeft(IntToStr(i.codigo), 2, '0');
    return "01";
}

// --- CNAB 400 ------------------------------------------------------------------------------------

std::string TREVuBancoAlfa::MontaInstrucoesCNAB400(TREVuTitulo& ATitulo, int ARegistro) {
    if (ATitulo.Mensagem.Count() <= 1) return {};
    const auto linha = [&](int k) {
        const bool tem = k < ATitulo.Mensagem.Count();
        return CampoTexto(tem ? RemoverAcentosRemessa(ATitulo.Mensagem[k]) : std::string(), 80);
    };
    const TREVuCedente& c = Cedente();
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(ATitulo, nossoNumero, digito);
    return "2" + linha(1) + linha(2) + linha(3) + linha(4) + Brancos(45) + Carteira3(ATitulo) +
           Inteiro(c.Agencia(), 5, "Agência") + Inteiro(c.Conta(), 7, "Conta") +
           Inteiro(c.ContaDigito, 1, "Dígito da conta") + CampoNumero(nossoNumero, 11, "Nosso Número") +
           CampoDigito(digito, "Dígito do nosso número") +
           CampoNumero(IntToStr(ARegistro + 1), 6, "Sequência do registro");
}

void TREVuBancoAlfa::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);

    const std::string registro =
        "1" + Brancos(19) + "0" + Carteira3(t) + Inteiro(c.Agencia(), 5, "Agência") + Inteiro(c.Conta(), 7, "Conta") +
        CampoDigito(Trim(c.ContaDigito), "Dígito da conta") + CampoTexto(t.SeuNumero, 25) +
        CampoNumero(IntToStr(m_numero), 3, "Número do banco") + "00000" +
        CampoNumero(nossoNumero, 11, "Nosso Número") +
        CampoDigito(digito, "Dígito do nosso número") +
        CampoValor(t.Emissao().ValorDescontoAntDia, 10, "Desconto por dia de antecipação") +
        DefineCarteiraEnvio(t) + " " + CampoTexto(c.Operacao, 10) + Brancos(4) +
        CampoNumero(TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal().Tipo), 2, "Código de movimento") +
        CampoTexto(t.NumeroDocumento, 10) + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "000" + "00000" +
        CampoTexto(DefineEspecieDoc(t), 2) +
        DefineAceite(t) + Data6(t.DataDocumento) + DefineInstrucaoProtestoCNAB400(t) +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") + DefineDataDesconto(t, "ddmmyy") +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + DefineTipoSacado(t) +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + Brancos(12) +
        // The CEP by its digits: "01234-567" held as typed would lose its last digit in eight positions.
        CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") +
        CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do sacador avalista") + Brancos(2) +
        CampoTexto(a.NomeAvalista, 43) + CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    aRemessa.Add(registro);
    const std::string mensagem = MontaInstrucoesCNAB400(t, aRemessa.Count());
    if (!mensagem.empty()) aRemessa.Add(mensagem);
}

void TREVuBancoAlfa::LerRetorno400(TStringList& ARetorno) {
    // The bank's return gives the agency in four digits; the layout's own width comes back after
    // the read, whatever its end.
    const TRestaurarIdentidade restaurar(*this);
    m_tamanhoAgencia = 4;
    TREVuBancoClass::LerRetorno400(ARetorno);
}
