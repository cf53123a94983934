// Banco do Brasil: convênio forms, nosso número and barcode, CNAB 240 and CNAB 400 records and
// return readers, and the bank's occurrence and motive tables.

#include "payments/boleto/bancos/REVuBancoBrasil.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

REVU_REGISTRAR_BANCO(TREVuBancoBrasil, cobBancoDoBrasil, cobBancoDoBrasilAPI, cobBancoDoBrasilWS);

namespace {

using campos::Brancos;
using campos::Campo;
using campos::TRegistroRetorno;
using campos::LetrasEDigitosMaiusculos;
using campos::Zeros;

using Oc = TREVuTipoOcorrencia;

int InteiroDe(const std::string& texto) { return StrToIntDef(Trim(texto), 0); }

std::string Num(int64_t valor, int largura) { return PadLeft(IntToStr(valor), largura, '0'); }

// An amount (or a rate) times 100, rounded a half to even, zero-filled.
std::string Centavos(Currency valor, int largura, std::string_view campo) { return CampoValor(valor, largura, campo); }
std::string Centavos(double valor, int largura, std::string_view campo) {
    return CampoValor(Currency::FromDouble(valor, TRoundingMode::HalfEven), largura, campo);
}

bool Definida(TDateTime d) { return d.Value() > 0; }
int DiasEntre(TDateTime de, TDateTime ate) { return static_cast<int>(campos::DiasEntre(de, ate)); }

// The limit days of a title: the later of DataLimitePagto and DataBaixa after the due date, in 3
// digits; `sem` when there is none.
std::string DiasLimite(const TREVuTitulo& t, const std::string& sem) {
    const TDateTime limite = std::max(t.DataLimitePagto, t.DataBaixa);
    if (Definida(limite) && limite > t.Vencimento())
        return CampoNumero(IntToStr(DiasEntre(t.Vencimento(), limite)), 3, "Dias para baixa");
    return sem;
}

std::string Registro(const std::string& linha, int largura, const char* nome) {
    if (Length(linha) != largura)
        throw EREVuBoleto(std::string("Registro ") + nome + " com " + std::to_string(Length(linha)) +
                          " caracteres; o layout pede " + std::to_string(largura));
    return linha;
}

template <typename T>
struct TPar {
    int codigo;
    T valor;
};

template <typename T, std::size_t N>
const T* Procurar(const TPar<T> (&tabela)[N], int codigo) {
    for (const auto& p : tabela)
        if (p.codigo == codigo) return &p.valor;
    return nullptr;
}

// --- Occurrence tables ---------------------------------------------------------------------------

// Banco do Brasil's own CNAB 240 codes beside the shared ones.
const TPar<Oc> kOcorrencias240[] = {
    {85, Oc::toRetornoInclusaoNegativacao},
    {86, Oc::toRetornoExclusaoNegativacao},
};

using bancobrasil::TCodigoOcorrencia;

const TCodigoOcorrencia kOcorrencias240Comuns[] = {
    {3, Oc::toRetornoRegistroRecusado},           {4, Oc::toRetornoTransferenciaCarteiraEntrada},
    {5, Oc::toRetornoTransferenciaCarteiraBaixa}, {15, Oc::toRetornoBaixadoFrancoPagamento},
    {17, Oc::toRetornoLiquidadoSemRegistro},      {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto},
    {24, Oc::toRetornoRetiradoDeCartorio},        {25, Oc::toRetornoBaixaPorProtesto},
    {26, Oc::toRetornoInstrucaoRejeitada},        {27, Oc::toRetornoAlteracaoUsoCedente},
    {28, Oc::toRetornoDebitoTarifas},             {29, Oc::toRetornoOcorrenciasDoSacado},
    {30, Oc::toRetornoAlteracaoDadosRejeitados},  {50, Oc::toRetornoChequePendenteCompensacao},
};

// Banco do Brasil's own CNAB 400 codes beside the shared ones.
const TPar<Oc> kOcorrencias400[] = {
    {17, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {21, Oc::toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {22, Oc::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado},
    {23, Oc::toRetornoEncaminhadoACartorio},
    {41, Oc::toRetornoAcertoControleParticipante},
    {85, Oc::toRetornoInclusaoNegativacao},
    {86, Oc::toRetornoExclusaoNegativacao},
    {97, Oc::toRetornoDespesasSustacaoProtesto},
};

const TCodigoOcorrencia kOcorrencias400Comuns[] = {
    {3, Oc::toRetornoComandoRecusado},
    {5, Oc::toRetornoLiquidadoSemRegistro},
    {7, Oc::toRetornoLiquidadoPorConta},
    {8, Oc::toRetornoLiquidadoSaldoRestante},
    {10, Oc::toRetornoBaixaSolicitada},
    {15, Oc::toRetornoLiquidadoEmCartorio},
    {16, Oc::toRetornoConfirmacaoAlteracaoJurosMora},
    {20, Oc::toRetornoDebitoEmConta},
    {24, Oc::toRetornoProtestoSustado},
    {25, Oc::toRetornoJurosDispensados},
    {28, Oc::toRetornoManutencaoTituloVencido},
    {31, Oc::toRetornoDescontoConcedido},
    {32, Oc::toRetornoDescontoCancelado},
    {33, Oc::toRetornoDescontoRetificado},
    {34, Oc::toRetornoAlterarDataDesconto},
    {35, Oc::toRetornoRecebimentoInstrucaoAlterarJuros},
    {36, Oc::toRetornoRecebimentoInstrucaoDispensarJuros},
    {37, Oc::toRetornoDispensarIndexador},
    {38, Oc::toRetornoDispensarPrazoLimiteRecebimento},
    {39, Oc::toRetornoAlterarPrazoLimiteRecebimento},
    {46, Oc::toRetornoChequePendenteCompensacao},
    {72, Oc::toRetornoTipoCobrancaAlterado},
    {96, Oc::toRetornoDespesasProtesto},
    {98, Oc::toRetornoDebitoCustasAntecipadas},
};

const TCodigoOcorrencia kOcorrenciasComuns[] = {
    {2, Oc::toRetornoRegistroConfirmado},    {6, Oc::toRetornoLiquidado},
    {9, Oc::toRetornoBaixaAutomatica},       {11, Oc::toRetornoTituloEmSer},
    {12, Oc::toRetornoAbatimentoConcedido},  {13, Oc::toRetornoAbatimentoCancelado},
    {14, Oc::toRetornoVencimentoAlterado},   {19, Oc::toRetornoRecebimentoInstrucaoProtestar},
    {23, Oc::toRetornoEntradaEmCartorio},    {44, Oc::toRetornoChequeDevolvido},
};

struct TCodigoDe {
    Oc tipo;
    const char* codigo;
};

const TCodigoDe kCodigos240[] = {
    {Oc::toRetornoAlteracaoDadosRejeitados, "30"}, {Oc::toRetornoAlteracaoUsoCedente, "27"},
    {Oc::toRetornoBaixaAutomatica, "09"},          {Oc::toRetornoBaixadoFrancoPagamento, "15"},
    {Oc::toRetornoBaixaPorProtesto, "25"},         {Oc::toRetornoChequePendenteCompensacao, "50"},
    {Oc::toRetornoDebitoTarifas, "28"},            {Oc::toRetornoInstrucaoRejeitada, "26"},
    {Oc::toRetornoLiquidadoSemRegistro, "17"},     {Oc::toRetornoOcorrenciasDoSacado, "29"},
    {Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20"}, {Oc::toRetornoRegistroRecusado, "03"},
    {Oc::toRetornoRetiradoDeCartorio, "24"},       {Oc::toRetornoTransferenciaCarteiraBaixa, "05"},
    {Oc::toRetornoTransferenciaCarteiraEntrada, "04"}, {Oc::toRetornoInclusaoNegativacao, "85"},
    {Oc::toRetornoExclusaoNegativacao, "86"},
};

const TCodigoDe kCodigos400[] = {
    {Oc::toRetornoAcertoControleParticipante, "41"}, {Oc::toRetornoAlterarDataDesconto, "34"},
    {Oc::toRetornoAlterarPrazoLimiteRecebimento, "39"}, {Oc::toRetornoBaixaSolicitada, "10"},
    {Oc::toRetornoComandoRecusado, "03"},           {Oc::toRetornoConfirmacaoAlteracaoJurosMora, "16"},
    {Oc::toRetornoDebitoCustasAntecipadas, "98"},   {Oc::toRetornoDebitoEmConta, "20"},
    {Oc::toRetornoDescontoCancelado, "32"},         {Oc::toRetornoDescontoConcedido, "31"},
    {Oc::toRetornoDescontoRetificado, "33"},        {Oc::toRetornoDespesasProtesto, "96"},
    {Oc::toRetornoDespesasSustacaoProtesto, "97"},  {Oc::toRetornoDispensarIndexador, "37"},
    {Oc::toRetornoDispensarPrazoLimiteRecebimento, "38"}, {Oc::toRetornoEncaminhadoACartorio, "23"},
    {Oc::toRetornoEnderecoSacadoAlterado, "22"},    {Oc::toRetornoJurosDispensados, "25"},
    {Oc::toRetornoLiquidadoEmCartorio, "15"},       {Oc::toRetornoLiquidadoPorConta, "07"},
    {Oc::toRetornoLiquidadoSaldoRestante, "08"},    {Oc::toRetornoLiquidadoSemRegistro, "05"},
    {Oc::toRetornoManutencaoTituloVencido, "28"},   {Oc::toRetornoNomeSacadoAlterado, "21"},
    {Oc::toRetornoProtestoSustado, "24"},           {Oc::toRetornoRecebimentoInstrucaoAlterarJuros, "35"},
    {Oc::toRetornoRecebimentoInstrucaoDispensarJuros, "36"}, {Oc::toRetornoTipoCobrancaAlterado, "72"},
    {Oc::toRetornoTituloPagoEmCheque, "46"},        {Oc::toRetornoInclusaoNegativacao, "85"},
    {Oc::toRetornoExclusaoNegativacao, "86"},
    // The occurrences this layout reads for codes 17, 21, 22 and 46 map back to those codes.
    {Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"},
    {Oc::toRetornoRecebimentoInstrucaoAlterarNomeSacado, "21"},
    {Oc::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22"},
    {Oc::toRetornoChequePendenteCompensacao, "46"},
};

const TCodigoDe kCodigosComuns[] = {
    {Oc::toRetornoAbatimentoCancelado, "13"}, {Oc::toRetornoAbatimentoConcedido, "12"},
    {Oc::toRetornoBaixaAutomatica, "09"},     {Oc::toRetornoChequeDevolvido, "44"},
    {Oc::toRetornoEntradaEmCartorio, "23"},   {Oc::toRetornoLiquidado, "06"},
    {Oc::toRetornoRecebimentoInstrucaoProtestar, "19"}, {Oc::toRetornoTituloEmSer, "11"},
    {Oc::toRetornoVencimentoAlterado, "14"},
};

template <std::size_t N>
const char* CodigoDe(const TCodigoDe (&tabela)[N], Oc tipo) {
    for (const auto& p : tabela)
        if (p.tipo == tipo) return p.codigo;
    return nullptr;
}

const TPar<const char*> kDescricoes240[] = {
    {2, "02 – Entrada confirmada"},
    {3, "03 – Entrada Rejeitada"},
    {4, "04 – Transferência de Carteira/Entrada"},
    {5, "05 – Transferência de Carteira/Baixa"},
    {6, "06 – Liquidação"},
    {9, "09 – Baixa"},
    {11, "11 – Títulos em Carteira (em ser)"},
    {12, "12 – Confirmação Recebimento Instrução de Abatimento"},
    {13, "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
    {15, "15 – Franco de Pagamento"},
    {17, "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19 – Confirmação Recebimento Instrução de Protesto"},
    {20, "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23 – Remessa a Cartório"},
    {24, "24 – Retirada de Cartório e Manutenção em Carteira"},
    {25, "25 – Protestado e Baixado"},
    {26, "26 – Instrução Rejeitada"},
    {27, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28 – Débito de Tarifas/Custas"},
    {29, "29 – Ocorrências do Sacado"},
    {30, "30 – Alteração de Dados Rejeitada"},
    {44, "44 – Título pago com cheque devolvido"},
    {50, "50 – Título pago com cheque pendente de compensação"},
    {85, "85 – Inclusão de Negativação"},
    {86, "86 – Exclusão de Negativação"},
};

const TPar<const char*> kDescricoes400[] = {
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"},
    {16, "16-Confirmação de alteração de juros de mora"},
    {17, "17-Liquidação Após Baixa ou Liquidação de Título Não Registrado"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {26, "26-Alteração do número do título dado pelo Cedente (Seu número) - 10 e 15 posições"},
    {28, "28-Manutenção de titulo vencido"},
    {31, "31-Conceder desconto"},
    {32, "32-Não conceder desconto"},
    {33, "33-Retificar desconto"},
    {34, "34-Alterar data para desconto"},
    {35, "35-Cobrar multa"},
    {36, "36-Dispensar multa"},
    {37, "37-Dispensar indexador"},
    {38, "38-Dispensar prazo limite para recebimento"},
    {39, "39-Alterar prazo limite para recebimento"},
    {41, "41-Alteração do número do controle do participante (25 posições)"},
    {44, "44-Título pago com cheque devolvido"},
    {46, "46-Título pago com cheque, aguardando compensação"},
    {72, "72-Alteração de tipo de cobrança"},
    {85, "85 – Inclusão de Negativação"},
    {86, "86 – Exclusão de Negativação"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
};

// --- Motive tables -------------------------------------------------------------------------------

using motivos240::TTexto;
using TMotivos = std::span<const TTexto>;

const char* MotivoDe(TMotivos tabela, int codigo) { return motivos240::TextoDe(tabela, codigo); }

const TTexto kCanal240[] = {
    {1, "01-Por saldo"}, {2, "02-Parcial"}, {3, "03-No proprio banco"}, {4, "04-Compensacao eletronica"},
    {5, "05-Compensacao convencional"}, {6, "06-Por meio eletronico"}, {7, "07-Apos feriado local"},
    {8, "08-Em cartorio"}, {9, "09-Comandada banco"}, {10, "10-Comandada cliente arquivo"},
    {11, "11-Comandada cliente on-line"}, {12, "12-Decurso prazo - cliente"}, {13, "13-Decurso prazo - banco"},
    {30, "30-Liquidação no Guichê de Caixa em cheque"}, {99, "99-Liquidado por agendamento"},
};

const TTexto kExclusaoNegativacao[] = {
    {1, "01-Exclusão cancelada"},
    {2, "02-Negativação excluída no agente negativador"},
    {3, "03-Negativação excluída - devolução pelos correios"},
    {4, "04-Negativação excluída - data de ocorrência decursada"},
    {5, "05-Negativação excluída - determinação judicial"},
    {6, "06-Negativação excluída - contestação do interessado"},
    {7, "07-Negativação excluída - carta não retornou do correio"},
    {8, "08-Exclusão negativação recusada - registro inexistente"},
    {15, "09-Exclusão negativação recusada - motivos diversos"},
};

const TTexto kInclusaoNegativacao[] = {
    {1, "01-Negativação aceita no BB"},
    {2, "02-Negativação aceita no agente negativador"},
    {3, "03-Inclusão cancelada"},
    {4, "04-Negativação recusada - pagador menor de idade"},
    {5, "05-Negativação recusada - espécie do boleto não permitida"},
    {6, "06-Negativação recusada - beneficiário não é PJ"},
    {7, "07-Negativação recusada - moeda do boleto não é Real"},
    {8, "08-Negativação recusada - endereço do pagador inválido"},
    {9, "09-Negativação recusada pelo agente negativado"},
    {10, "10-Negativação recusada - situação do boleto não permite NGTV"},
    {11, "11-Negativação recusada - cadastro do benef. desatualizado"},
    {12, "12-Negativação recusada - boleto inexistente"},
    {13, "13-Negativação recusada - pagador não identificado"},
    {14, "14-Recusa de tarifação de negativação"},
    {15, "15-Negativação recusada - motivos diversos"},
};

// Rejected entries of CNAB 240 (the bank's table; "A1" to "A9" are 101 to 109).
const TTexto kEntradaRejeitada[] = {
    {1, "01-Codigo do banco invalido"},
    {2, "02-Codigo do registro detalhe invalido"},
    {3, "03-Codigo do segmento invalido"},
    {4, "04-Codigo do movimento nao permitido para carteira"},
    {5, "05-Codigo de movimento invalido"},
    {6, "06-Tipo/numero de inscricao do cedente invalidos"},
    {7, "07-Agencia/conta/DV invalido"},
    {8, "08-Nosso numero invalido"},
    {9, "09-Nosso numero duplicado"},
    {10, "10-Carteira invalida"},
    {11, "11-Forma de cadastramento do titulo invalido"},
    {12, "12-Tipo de documento invalido"},
    {13, "13-Identificacao da emissao do bloqueto invalida"},
    {14, "14-Identificacao da distribuicao do bloqueto invalida"},
    {15, "15-Caracteristicas da cobranca incompativeis"},
    {16, "16-Data de vencimento invalida"},
    {17, "17-Data de vencimento anterior a data de emissao"},
    {18, "18-Vencimento fora do prazo de operacao"},
    {20, "20-Valor do titulo invalido"},
    {21, "21-Especie do titulo invalida"},
    {22, "22-Especie nao permitida para a carteira"},
    {23, "23-Aceite invalido"},
    {24, "24-Data da emissao invalida"},
    {25, "25-Data da emissao posterior a data"},
    {26, "26-Codigo de juros de mora invalido"},
    {27, "27-Valor/taxa de juros de mora invalido"},
    {28, "28-Codigo do desconto invalido"},
    {29, "29-Valor do desconto maior ou igual ao valor do titulo "},
    {30, "30-Desconto a conceder nao confere"},
    {60, "60-Movimento para titulo nao cadastrado"},
    {63, "63-Entrada para titulo ja cadastrado"},
    {88, "88-Arquivo em duplicidade"},
    {99, "99-Contrato inexistente"},
    {101, "Rejeição da alteração do número controle do participante"},
    {102, "Rejeição da alteração dos dados do Pagador"},
    {103, "Rejeição da alteração dos dados do Sacador/avalista"},
    {104, "Pagador DDA"},
    {105, "Registro Rejeitado – Título já Liquidado"},
    {106, "Código do Convenente Inválido ou Encerrado"},
    {107, "Título já se encontra na situação Pretendida"},
    {108, "Valor do Abatimento inválido para cancelamento"},
    {109, "Não autoriza pagamento parcial"},
};

const TTexto kBaixa240[] = {
    {0, "00-Solicitada pelo cliente"}, {14, "14-Protestado"}, {15, "15-Título Excluído"},
    {18, "18-Por alteração de carteira"}, {19, "19-Débito automático"}, {31, "31-Liquidado anteriormente"},
    {32, "32-Habilitado em processo"}, {33, "33-Incobrável por nosso intermédio"},
    {34, "34-Transferido para créditos em liquidação"}, {46, "46-Por alteração da variação"},
    {47, "47-Por alteração da variação"}, {51, "51-Acerto"}, {90, "90-Baixa automática"},
};

const TTexto kEntrada240[] = {
    {0, "00-Por meio magnético"}, {11, "11-Por via convencional"}, {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"}, {18, "18-Por alteração de carteira"},
};

const TTexto kLiquidacao400[] = {
    {1, "01-Liquidação normal"}, {2, "02-Liquidação parcial"}, {3, "03-Liquidação por saldo"},
    {4, "04-Liquidação com cheque a compensar"}, {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
    {7, "07-Liquidação na apresentação"}, {9, "09-Liquidação em cartório"},
};

// Refused commands of CNAB 400 (the bank's table).
const TTexto kComandoRecusado[] = {
    {1, "01-Identificação inválida"},
    {2, "02-Variação da carteira inválida"},
    {3, "03-Valor dos juros por um dia inválido"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {6, "06-Espécie de valor variável inválido"},
    {7, "07-Prefixo da agência usuária inválido"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {10, "10-Fora do prazo"},
    {21, "21-Carteira inválida"},
    {33, "33-Nosso número já existente"},
    {45, "45-Carteira"},
    {46, "46-Convenio encerrado"},
    {56, "56-Título não pertence ao convenente"},
    {63, "63-DV do nosso número inválido"},
    {73, "73–Numero do controle do participante inválido"},
    {77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
    {80, "80-Nosso número inválido"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};

const TTexto kTransferencia400[] = {
    {0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
    {52, "52-Reembolso de título vendor ou descontado"},
};

bool Em(Oc tipo, std::initializer_list<Oc> tipos) {
    for (Oc t : tipos)
        if (t == tipo) return true;
    return false;
}

// --- Shared record values ------------------------------------------------------------------------

const struct {
    const char* especie;
    const char* codigo;
} kEspecies240[] = {
    {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
    {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
    {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
    {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},
};

std::string Movimento240(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaCancelarInstrucaoProtesto: return "10";
    case Oc::toRemessaAlterarNomeEnderecoSacado: return "12";
    case Oc::toRemessaDispensarJuros: return "31";
    default: return TREVuBancoClass::CodigoMovimento240(tipo);
    }
}

// The common CNAB 400 commands, but 31 for a discount granted (none for other data), and 36, 38,
// 39 and 40 of this bank's own.
std::string Movimento400(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaConcederDesconto: return "31";
    case Oc::toRemessaOutrasOcorrencias: return "01";
    case Oc::toRemessaDispensarMulta: return "36";
    case Oc::toRemessaDispensarPrazoLimiteRecebimento: return "38";
    case Oc::toRemessaAlterarPrazoLimiteRecebimento: return "39";
    case Oc::toRemessaAlterarModalidade: return "40";
    default: return TREVuBancoClass::CodigoComando400(tipo);
    }
}


std::string Especie400(const std::string& especie) {
    static const std::pair<const char*, const char*> kTabela[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    for (const auto& [e, c] : kTabela)
        if (especie == e) return c;
    return "";
}

int VersaoArquivo240(int versao) {
    switch (versao) {
    case 30: case 40: case 80: case 82: case 83: case 84: case 87: return versao;
    default: return 30;
    }
}

int VersaoLote240(int versaoArquivo) {
    switch (versaoArquivo) {
    case 40: return 30;
    case 80: return 40;
    case 82: return 41;
    case 83: return 42;
    case 84: return 43;
    case 87: return 45;
    default: return 20;
    }
}

}  // namespace

// --- Identity, nosso número and barcode ----------------------------------------------------------

TREVuBancoBrasil::TREVuBancoBrasil(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_numero = 1;
    m_digito = 9;
    m_nome = "Banco do Brasil";
    m_tamanhoMaximoNossoNum = 0;
    m_tamanhoConta = 12;
    m_tamanhoAgencia = 4;
    m_tamanhoCarteira = 2;
    m_codigosMoraAceitos = "123";
}

bool TREVuBancoBrasil::ModoAPI() const {
    return REVuBanco().TipoCobranca() == TREVuTipoCobranca::cobBancoDoBrasilAPI;
}

int TREVuBancoBrasil::CalcularTamMaximoNossoNumero(const std::string& Carteira, const std::string& NossoNumero,
                                                   const std::string&) {
    const std::string convenio = Trim(Cedente().Convenio);
    if (convenio.empty()) throw Exception(m_nome + " requer que o Convênio do Cedente seja informado.");
    if (Carteira.empty()) throw Exception(m_nome + " requer que a carteira seja informada antes do Nosso Número.");
    const std::string c = Trim(Carteira);
    const int l = Length(convenio);
    const int n = Length(Trim(NossoNumero));
    if (n > 10 && ((l == 6 && (c == "16" || c == "18")) || (l == 7 && (c == "17" || c == "18")))) return 17;
    if (l <= 4) return 7;
    if (l == 5 || (l == 6 && (c == "12" || c == "15" || c == "17" || c == "18"))) return 5;
    if (l == 6) return 11;
    return 10;
}

std::string TREVuBancoBrasil::MontarNossoNumeroCompleto(TREVuTitulo& ATitulo) {
    const std::string convenio = Cedente().Convenio;
    const std::string sequencia = ATitulo.NossoNumero();
    const int tamanho = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), sequencia);
    const int l = Length(convenio);
    const std::string& carteira = ATitulo.Carteira();
    std::string completo;
    if ((carteira == "16" || carteira == "18") && l == 6 && tamanho == 17) {
        completo = PadLeft(sequencia, 17, '0');
    } else if (l <= 4) {
        completo = PadLeft(convenio, 4, '0') + PadLeft(sequencia, 7, '0');
    } else if (l <= 6) {
        // The 11-digit form holds 5 sequence digits: a longer significant number is refused
        // rather than cut, and a zero-padded one keeps its last digits.
        std::string significativo = sequencia;
        while (Length(significativo) > 5 && significativo[0] == '0') significativo.erase(0, 1);
        if (Length(significativo) > 5)
            throw EREVuBoleto(m_nome + ": com convênio de " + std::to_string(l) +
                              " dígitos o Nosso Número tem no máximo 5 dígitos (" + sequencia + ")");
        completo = PadLeft(convenio, 6, '0') + PadLeft(significativo, 5, '0');
    } else if (l == 7) {
        completo = PadLeft(convenio, 7, '0') + RightStr(sequencia, 10);
    } else {
        completo = sequencia;
    }
    if (ModoAPI()) completo = "000" + PadLeft(convenio, 7, '0') + PadLeft(sequencia, 10, ' ');
    return completo;
}

std::string TREVuBancoBrasil::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoRestoModulo11(MontarNossoNumeroCompleto(ATitulo), "X");
}

std::string TREVuBancoBrasil::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& cedente = Cedente();
    const std::string& convenio = cedente.Convenio;
    const int l = Length(convenio);
    std::string completo = MontarNossoNumeroCompleto(ATitulo);
    const int tamanho = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), ATitulo.NossoNumero());
    const std::string banco = Num(REVuBanco().Numero(), 3);
    const std::string fator = CalcularFatorVencimento(ATitulo.Vencimento());
    const std::string valor = CampoValor(ATitulo.ValorDocumento(), 10, "Valor do documento");
    if (ModoAPI()) completo = Copy(completo, 4);
    const std::string& carteira = ATitulo.Carteira();
    if (l == 7) return MontarCodigoBarrasConvenio(ATitulo, completo, carteira);
    std::string codigo;
    if ((carteira == "16" || carteira == "18") && l == 6 && tamanho == 17) {
        codigo = banco + "9" + fator + valor + convenio + completo + "21";
    } else {
        const std::string agencia = l > 7 ? "" : PadLeft(OnlyNumber(cedente.Agencia()), 4, '0');
        const std::string conta = l > 7 ? "" : Num(StrToInt64Def(cedente.Conta(), 0), 8);
        codigo = banco + "9" + fator + valor + completo + agencia + conta + carteira;
    }
    if (Length(codigo) != 43 || !SoDigitos(codigo))
        throw EREVuBoleto(m_nome + ": o convênio \"" + convenio + "\" e a carteira \"" + carteira +
                          "\" não formam o campo livre do código de barras");
    const std::string digito = CalcularDigitoCodigoBarras(codigo);
    return Copy(codigo, 1, 4) + digito + Copy(codigo, 5, 39);
}

std::string TREVuBancoBrasil::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const std::string completo = MontarNossoNumeroCompleto(ATitulo);
    const int l = Length(Cedente().Convenio);
    const int tamanho = CalcularTamMaximoNossoNumero(ATitulo.Carteira(), OnlyNumber(ATitulo.NossoNumero()));
    if ((l == 6 && tamanho == 17) || l == 7 || ModoAPI()) return completo;
    return completo + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoBrasil::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + IntToStr(StrToInt64Def(c.Conta(), 0)) + "-" + c.ContaDigito;
}

std::string TREVuBancoBrasil::MontarCampoCarteira(TREVuTitulo& ATitulo) {
    const std::string& modalidade = Cedente().Modalidade;
    return modalidade.empty() ? ATitulo.Carteira() : ATitulo.Carteira() + "/" + modalidade;
}

// --- Occurrence and motive codes -----------------------------------------------------------------

std::string TREVuBancoBrasil::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const char* codigo = c240 ? CodigoDe(kCodigos240, TipoOcorrencia) : CodigoDe(kCodigos400, TipoOcorrencia);
    if (!codigo) codigo = CodigoDe(kCodigosComuns, TipoOcorrencia);
    return codigo ? codigo : "02";
}

TREVuTipoOcorrencia TREVuBancoBrasil::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    const Oc* tipo = c240 ? Procurar(kOcorrencias240, CodOcorrencia) : Procurar(kOcorrencias400, CodOcorrencia);
    if (!tipo) tipo = bancobrasil::TipoDe(c240 ? std::span<const TCodigoOcorrencia>(kOcorrencias240Comuns)
                                               : std::span<const TCodigoOcorrencia>(kOcorrencias400Comuns),
                                          CodOcorrencia);
    if (!tipo) tipo = bancobrasil::TipoDe(kOcorrenciasComuns, CodOcorrencia);
    return tipo ? *tipo : Oc::toRetornoOutrasOcorrencias;
}

TREVuTipoOcorrencia TREVuBancoBrasil::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return CodOcorrencia == 40 ? Oc::toRemessaAlterarModalidade : TipoComando400(CodOcorrencia);
}

namespace bancobrasil {

const TREVuTipoOcorrencia* TipoDe(std::span<const TCodigoOcorrencia> tabela, int codigo) {
    for (const auto& c : tabela)
        if (c.codigo == codigo) return &c.tipo;
    return nullptr;
}

int CodigoDe(std::span<const TCodigoOcorrencia> tabela, TREVuTipoOcorrencia tipo) {
    for (const auto& c : tabela)
        if (c.tipo == tipo) return c.codigo;
    return 0;
}

std::span<const TCodigoOcorrencia> Ocorrencias240() { return kOcorrencias240Comuns; }
std::span<const TCodigoOcorrencia> Ocorrencias400() { return kOcorrencias400Comuns; }
std::span<const TCodigoOcorrencia> OcorrenciasComuns() { return kOcorrenciasComuns; }
std::span<const TTexto> Liquidacao400() { return kLiquidacao400; }
std::span<const TTexto> Transferencia400() { return kTransferencia400; }
std::span<const TTexto> Baixa240() { return kBaixa240; }
std::span<const TTexto> Entrada240() { return kEntrada240; }

}  // namespace bancobrasil

const char* DescricaoOcorrenciaBancoBrasil(TREVuLayoutRemessa ALayout, int ACodigo) {
    const char* const* texto =
        ALayout == TREVuLayoutRemessa::c240 ? Procurar(kDescricoes240, ACodigo) : Procurar(kDescricoes400, ACodigo);
    return texto ? *texto : nullptr;
}

std::string TREVuBancoBrasil::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const char* texto =
        DescricaoOcorrenciaBancoBrasil(Boleto().LayoutRemessa, InteiroDe(TipoOcorrenciaToCod(TipoOcorrencia)));
    return texto ? texto : "";
}

std::string TREVuBancoBrasil::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const std::string outros = OutrosMotivos(CodMotivo);
    auto de = [CodMotivo](TMotivos tabela) -> std::string {
        const char* texto = MotivoDe(tabela, CodMotivo);
        return texto ? texto : "";
    };
    std::string texto;
    if (Boleto().LayoutRemessa == TREVuLayoutRemessa::c240) {
        if (Em(TipoOcorrencia, {Oc::toRetornoBaixaAutomatica, Oc::toRetornoLiquidado, Oc::toRetornoLiquidadoSemRegistro}))
            texto = de(kCanal240);
        else if (Em(TipoOcorrencia, {Oc::toRetornoConfirmacaoPedidoExclNegativacao, Oc::toRetornoExclusaoNegativacao}))
            texto = de(kExclusaoNegativacao);
        else if (Em(TipoOcorrencia, {Oc::toRetornoConfirmacaoRecebPedidoNegativacao, Oc::toRetornoInclusaoNegativacao}))
            texto = de(kInclusaoNegativacao);
        else if (TipoOcorrencia == Oc::toRetornoDebitoTarifas)
            texto = motivos240::TextoOuVazio(motivos240::TarifasComCodigo(), CodMotivo);
        else if (TipoOcorrencia == Oc::toRetornoRegistroRecusado)
            texto = de(kEntradaRejeitada);
        else
            texto = outros;
        if (Em(TipoOcorrencia, {Oc::toRetornoBaixaAutomatica, Oc::toRetornoBaixaSolicitada, Oc::toRetornoDebitoEmConta})) {
            if (const char* baixa = MotivoDe(kBaixa240, CodMotivo)) texto = baixa;
        } else if (TipoOcorrencia == Oc::toRetornoRegistroConfirmado) {
            if (const char* entrada = MotivoDe(kEntrada240, CodMotivo)) texto = entrada;
        }
        return texto;
    }
    if (Em(TipoOcorrencia, {Oc::toRetornoChequePendenteCompensacao, Oc::toRetornoLiquidado,
                            Oc::toRetornoLiquidadoEmCartorio, Oc::toRetornoLiquidadoPorConta,
                            Oc::toRetornoLiquidadoSaldoRestante, Oc::toRetornoLiquidadoSemRegistro}))
        return de(kLiquidacao400);
    if (TipoOcorrencia == Oc::toRetornoComandoRecusado) return de(kComandoRecusado);
    if (Em(TipoOcorrencia, {Oc::toRetornoConfirmacaoPedidoExclNegativacao, Oc::toRetornoExclusaoNegativacao}))
        return de(kExclusaoNegativacao);
    if (Em(TipoOcorrencia, {Oc::toRetornoConfirmacaoRecebPedidoNegativacao, Oc::toRetornoInclusaoNegativacao}))
        return de(kInclusaoNegativacao);
    if (Em(TipoOcorrencia, {Oc::toRetornoTipoCobrancaAlterado, Oc::toRetornoTituloPagoEmCheque}))
        return de(kTransferencia400);
    return outros;
}

// --- CNAB 240 ------------------------------------------------------------------------------------

std::string TREVuBancoBrasil::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuBoleto& boleto = Boleto();
    const TDateTime agora = boleto.Agora();
    const int versao = VersaoArquivo240(m_layoutVersaoArquivo);
    const std::string carteira =
        boleto.ListadeBoletos().Count() > 0 ? boleto.ListadeBoletos().Objects(0).Carteira() : std::string();
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string banco = Num(m_numero, 3);
    const std::string documento = LetrasEDigitosMaiusculos(c.CNPJCPF());
    const std::string modalidade = PadLeft(Trim(c.Modalidade), 3, '0');
    const std::string agenciaConta = PadLeft(OnlyNumber(c.Agencia()), 5, '0') + PadRight(c.AgenciaDigito, 1, '0') +
                                     PadLeft(OnlyNumber(c.Conta()), 12, '0') + PadRight(c.ContaDigito, 1, '0');
    m_registroLote = 0;

    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + tipo + PadLeft(documento, 14, '0') + PadLeft(c.Convenio, 9, '0') +
        "0014" + PadRight(carteira, 2) + modalidade + Brancos(2) + agenciaConta + " " +
        UpperCase(RemoveAccents(CampoTexto(c.Nome, 30))) + PadRight(UpperCase(m_nome), 30) + Brancos(10) + "1" +
        FormatDateTime("ddmmyyyy", agora) + FormatDateTime("hhnnss", agora) +
        CampoNumero(IntToStr(NumeroRemessa), 6, "Número da remessa") + Num(versao, 3) + "00000" + Brancos(20) +
        Zeros(20) + Brancos(11) + (versao == 30 ? "CSP" : "   ") + (versao == 30 ? "000" : "   ") + Brancos(12);
    const std::string lote =
        banco + "0001" + "1" + "R" + "01" + Brancos(2) + Num(VersaoLote240(versao), 3) + " " + tipo +
        PadLeft(documento, 15, '0') + PadLeft(c.Convenio, 9, '0') + "0014" + PadRight(carteira, 2) + modalidade +
        (boleto.Homologacao ? "TS" : "  ") + agenciaConta + " " + CampoTexto(c.Nome, 30) + Brancos(80) +
        CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") + FormatDateTime("ddmmyyyy", agora) + Zeros(8) +
        Brancos(33);
    return Registro(arquivo, 240, "header de arquivo") + "\r\n" + Registro(lote, 240, "header de lote");
}

std::string TREVuBancoBrasil::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    TREVuTitulo& t = ATitulo;
    const TREVuCedente& c = Cedente();
    const std::string banco = Num(m_numero, 3);
    const int carteira = InteiroDe(t.Carteira());

    // Nosso número and digit.
    std::string nossoNumero;
    if (((carteira == 11 || carteira == 31 || carteira == 51 || carteira == 12 ||
                                        carteira == 15 || carteira == 17) &&
                                       c.ResponEmissao != TREVuResponEmissao::tbCliEmite &&
                                       StrToIntDef(t.NossoNumero(), 0) == 0)) {
        nossoNumero = Zeros(20);
    } else {
        const int l = Length(c.Convenio);
        nossoNumero = MontarNossoNumeroCompleto(t);
        const bool semDigito = l == 7 || (l == 6 && CalcularTamMaximoNossoNumero(t.Carteira(), t.NossoNumero()) == 17);
        if (!semDigito) nossoNumero += CalcularDigitoVerificador(t);
    }

    // Protest.
    std::string protesto;
    int dias = 0;
    switch (t.CodigoNegativacao) {
    case TREVuCodigoNegativacao::cnProtestarCorrido: protesto = "1"; break;
    case TREVuCodigoNegativacao::cnProtestarUteis: protesto = "2"; break;
    case TREVuCodigoNegativacao::cnNaoProtestar: protesto = "3"; break;
    case TREVuCodigoNegativacao::cnNegativar: protesto = "8"; break;
    default: protesto = t.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diCorridos ? "1" : "2"; break;
    }
    if (protesto == "8") dias = t.DiasDeNegativacao();
    else if (protesto != "3") dias = t.DiasDeProtesto();
    const std::string campoProtesto = protesto == "3" || dias <= 0 ? "300" : protesto + PadLeft(IntToStr(dias), 2, '0');

    const std::string movimento = Movimento240(t.OcorrenciaOriginal().Tipo);

    for (const auto& e : kEspecies240)
        if (t.EspecieDoc == e.especie) {
            t.EspecieDoc = e.codigo;
            break;
        }

    std::string emissao;
    const bool email = t.CarteiraEnvio == TREVuCarteiraEnvio::tceBancoEmail;
    switch (c.ResponEmissao) {
    case TREVuResponEmissao::tbBancoEmite: emissao = email ? "13" : "11"; break;
    case TREVuResponEmissao::tbBancoReemite: emissao = email ? "43" : "41"; break;
    case TREVuResponEmissao::tbBancoNaoReemite: emissao = "52"; break;
    default: emissao = "22"; break;
    }

    std::string carac;
    switch (t.CaracTitulo) {
    case TREVuCaracTitulo::tcVinculada: carac = "2"; break;
    case TREVuCaracTitulo::tcCaucionada: carac = "3"; break;
    case TREVuCaracTitulo::tcDescontada: carac = "4"; break;
    case TREVuCaracTitulo::tcVendor: carac = "5"; break;
    case TREVuCaracTitulo::tcDiretaEspecial: carac = "7"; break;
    default: carac = "1"; break;
    }
    std::string codigoCarteira = "7";
    if ((carteira == 11 || carteira == 12) && carac == "1") codigoCarteira = "1";
    else if (((carteira == 11 || carteira == 17) && (carac == "2" || carac == "3" || carac == "4")) ||
             carteira == 31 || carteira == 51)
        codigoCarteira = carac;

    if (t.CodigoMora().empty()) t.SetCodigoMora(t.ValorMoraJuros > 0 ? "1" : "3");

    std::string desconto = "0";
    if (t.ValorDesconto > Currency() && Definida(t.DataDesconto))
        desconto = t.TipoDesconto == TREVuTipoDesconto::tdPercentualAteDataInformada ? "2" : "1";
    else if (t.ValorDesconto > Currency())
        desconto = "3";

    const std::string limite = movimento == "01" ? DiasLimite(t, "000") : Brancos(3);

    const bool comS = email;
    auto proximo = [this] { return Num(++m_registroLote, 5); };
    const std::string inicio = banco + "0001" + "3";

    const std::string p =
        inicio + proximo() + "P" + " " + movimento + PadLeft(c.Agencia(), 5, '0') + PadRight(c.AgenciaDigito, 1, '0') +
        PadLeft(c.Conta(), 12, '0') + PadRight(c.ContaDigito, 1, '0') + " " + PadRight(nossoNumero, 20) +
        codigoCarteira + "1" + DefineTipoDocumento() + emissao + CampoTexto(t.NumeroDocumento, 15) +
        FormatDateTime("ddmmyyyy", t.Vencimento()) + Centavos(t.ValorDocumento(), 15, "Valor do documento") +
        "00000 " + PadRight(t.EspecieDoc, 2) + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        FormatDateTime("ddmmyyyy", t.DataDocumento) + PadRight(LeftStr(Trim(t.CodigoMora()), 1), 1) +
        (t.ValorMoraJuros > 0 && Definida(t.DataMoraJuros) ? FormatDateTime("ddmmyyyy", t.DataMoraJuros) : Zeros(8)) +
        (t.ValorMoraJuros > 0 ? Centavos(t.ValorMoraJuros, 15, "Juros") : Zeros(15)) + desconto +
        (t.ValorDesconto > Currency() && Definida(t.DataDesconto) ? FormatDateTime("ddmmyyyy", t.DataDesconto)
                                                                 : Zeros(8)) +
        (t.ValorDesconto > Currency() ? Centavos(t.ValorDesconto, 15, "Desconto") : Zeros(15)) +
        Centavos(t.ValorIOF, 15, "IOF") + Centavos(t.ValorAbatimento, 15, "Abatimento") + CampoTexto(t.SeuNumero, 25) +
        campoProtesto + "0" + limite + "09" + Zeros(10) + " ";

    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    const std::string avalista = a.Pessoa == TREVuPessoa::pJuridica ? "2" : (!a.CNPJCPF.empty() ? "1" : "0");
    const std::string q =
        inicio + proximo() + "Q" + " " + movimento + (s.Pessoa == TREVuPessoa::pJuridica ? "2" : "1") +
        PadLeft(LetrasEDigitosMaiusculos(s.CNPJCPF), 15, '0') + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 15) +
        PadLeft(OnlyNumber(s.CEP), 8, '0') + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) + avalista +
        PadLeft(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, '0') + CampoTexto(a.NomeAvalista, 40) + "000" + Brancos(28);

    const bool multa = t.PercentualMulta > 0;
    const std::string mensagem = t.Mensagem.Count() > 0 && !t.Mensagem.Text().empty() ? t.Mensagem[0] : "";
    const std::string r =
        inicio + proximo() + "R" + " " + movimento + desconto +
        (t.Emissao().ValorDesconto2 > Currency() && t.Emissao().DataDesconto2 > t.DataDesconto
             ? FormatDateTime("ddmmyyyy", t.Emissao().DataDesconto2)
             : Zeros(8)) +
        (t.Emissao().ValorDesconto2 > Currency() ? Centavos(t.Emissao().ValorDesconto2, 15, "Desconto 2") : Zeros(15)) +
        desconto +
        (t.Emissao().ValorDesconto3 > Currency() && t.Emissao().DataDesconto3 > t.Emissao().DataDesconto2
             ? FormatDateTime("ddmmyyyy", t.Emissao().DataDesconto3)
             : Zeros(8)) +
        (t.Emissao().ValorDesconto3 > Currency() ? Centavos(t.Emissao().ValorDesconto3, 15, "Desconto 3") : Zeros(15)) +
        (multa ? (t.MultaValorFixo ? "1" : "2") : "0") + DefineDataMulta(t, "ddmmyyyy") +
        (multa ? Centavos(t.PercentualMulta, 15, "Multa") : Zeros(15)) + Brancos(10) + CampoTexto(mensagem, 40) +
        Brancos(60) + Zeros(32) + Brancos(9);

    std::string registros = Registro(p, 240, "segmento P") + "\r\n" + Registro(q, 240, "segmento Q") + "\r\n" +
                            Registro(r, 240, "segmento R");
    if (comS) {
        const std::string seg = inicio + proximo() + "S" + " " + movimento + "8" + "00" + CampoTexto(s.Email, 140) +
                                "00" + Brancos(78);
        registros += "\r\n" + Registro(seg, 240, "segmento S");
        ++m_qtMsg;
    }
    return registros;
}

std::string TREVuBancoBrasil::GerarRegistroTrailler240(TStringList& aRemessa) {
    // The batch holds every record of the list but the file header, and its own trailer.
    const int registros = RegistrosRemessa(aRemessa);
    const std::string banco = Num(m_numero, 3);
    const std::string lote = banco + "0001" + "5" + Brancos(9) + Num(registros, 6) + Zeros(6) + Zeros(17) +
                             Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) + Zeros(6) + Zeros(17) + Brancos(8) +
                             Brancos(117);
    const std::string arquivo =
        banco + "9999" + "9" + Brancos(9) + "000001" + Num(registros + 2, 6) + Zeros(6) + Brancos(205);
    m_qtMsg = 0;
    m_registroLote = 0;
    return Registro(lote, 240, "trailer de lote") + "\r\n" + Registro(arquivo, 240, "trailer de arquivo");
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoBrasil::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    const std::string convenio = Trim(c.Convenio);
    const bool curto = Length(convenio) < 7;
    const std::string linha =
        "01REMESSA01" + PadRight("COBRANCA", 15) + PadLeft(RightStr(c.Agencia(), 4), 4, '0') +
        PadRight(c.AgenciaDigito, 1) + PadLeft(RightStr(c.Conta(), 8), 8, '0') + PadRight(c.ContaDigito, 1) +
        (curto ? PadLeft(convenio, 6, '0') : Zeros(6)) + CampoTexto(c.Nome, 30) + Num(m_numero, 3) +
        PadRight(UpperCase(StringReplace(m_nome, " ", "", rfReplaceAll)), 15) +
        FormatDateTime("ddmmyy", Boleto().Agora()) + CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") +
        (curto ? Brancos(287) : Brancos(22) + PadLeft(convenio, 7, '0') + Brancos(258)) + "000001";
    aRemessa.Add(AnsiUpperCase(Registro(linha, 400, "header")));
}

void TREVuBancoBrasil::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    TREVuTitulo& t = ATitulo;
    const TREVuCedente& c = Cedente();
    const std::string convenio = Trim(c.Convenio);
    const int l = Length(convenio);
    const bool curto = l < 7;
    const int carteira = InteiroDe(t.Carteira());

    std::string nossoNumero, digito;
    if (carteira == 11 || carteira == 31 || carteira == 51 ||
        ((carteira == 12 || carteira == 15 || carteira == 17) && c.ResponEmissao != TREVuResponEmissao::tbCliEmite)) {
        nossoNumero = Zeros(20);
        digito = " ";
    } else {
        nossoNumero = MontarNossoNumeroCompleto(t);
        digito = CalcularDigitoVerificador(t);
    }
    const std::string movimento = Movimento400(t.OcorrenciaOriginal().Tipo);

    // Instructions and protest days.
    auto p2 = [](const std::string& x) { return PadLeft(x, 2, '0'); };
    std::string i1 = t.Instrucao1 == "00" ? "" : Trim(t.Instrucao1);
    std::string i2 = t.Instrucao2 == "00" ? "" : Trim(t.Instrucao2);
    if ((!i1.empty() || !i2.empty()) && i1 == i2) throw Exception("A Instrução1 não pode ser igual a Instrução2.");
    std::string instrucao, diasProtesto;
    if (i1 == "88" || i2 == "88") {
        if (i1 == "06") i1 = "00";
        if (i2 == "06") i2 = "00";
        diasProtesto = IntToStr(t.DiasDeProtesto());
        instrucao = p2(i1) + p2(i2);
    } else {
        instrucao = p2(i1) + p2(i2);
        if (Definida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento()) {
            diasProtesto = "  ";
            const int corridos = DiasEntre(t.Vencimento(), t.DataProtesto());
            const bool diCorridos = t.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diCorridos;
            int n = corridos;
            if (!diCorridos) {
                n = 0;
                for (TDateTime d = t.Vencimento() + 1; std::floor(d.Value()) <= std::floor(t.DataProtesto().Value()); d += 1) {
                    const int semana = DayOfWeek(d);  // 1 Sunday .. 7 Saturday
                    if (semana != 1 && semana != 7) ++n;
                }
            }
            const std::string dd = p2(IntToStr(n));
            if (n >= 3 && n <= 5) {
                if (i1.empty() || i1 == dd) instrucao = dd + (i2 == dd ? "00" : p2(i2));
                else if (i2.empty() || i2 == dd) instrucao = p2(i1) + dd;
            } else {
                if (i1.empty() || i1 == "06") instrucao = "06" + (i2 == "06" ? std::string("00") : p2(i2));
                else if (i2.empty() || i2 == "06") instrucao = p2(i1) + "06";
                diasProtesto = IntToStr(corridos);
                if (diCorridos && corridos >= 6 && (i1.empty() || i1 == "06" || i2.empty() || i2 == "06")) {
                    if (i1.empty() || i1 == "06") instrucao = "06" + p2(i2);
                    if ((i2.empty() || i2 == "06") && i1 != "06") instrucao = p2(i1) + "06";
                    diasProtesto = IntToStr(corridos);
                }
            }
        } else {
            diasProtesto = movimento == "02" ? "" : "  ";
        }
        static const int kPrazos[] = {3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
        auto prazo = [](const std::string& x) {
            const int v = InteiroDe(x);
            for (int k : kPrazos)
                if (v == k) return true;
            return false;
        };
        if (prazo(i1) || prazo(i2)) {
            if (i1 == "06") i1 = "00";
            if (i2 == "06") i2 = "00";
            diasProtesto = "  ";
            instrucao = p2(i1) + p2(i2);
        }
    }
    if (movimento == "39") {
        i1 = "00";
        i2 = "00";
        instrucao = "0000";
    }
    t.Instrucao1 = i1;
    t.Instrucao2 = i2;

    const std::string limite = movimento == "01" || movimento == "39" ? DiasLimite(t, Brancos(3)) : Brancos(3);
    std::string dataDesconto;
    if (movimento == "39") dataDesconto = limite + "000";
    else if (t.ValorDesconto == Currency()) dataDesconto = "000000";
    else dataDesconto = t.DataDesconto > EncodeDate(2000, 1, 1) ? FormatDateTime("ddmmyy", t.DataDesconto) : "777777";

    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    std::string mensagem;
    if (!a.CNPJCPF.empty())
        mensagem = a.Pessoa == TREVuPessoa::pJuridica ? LeftStr(a.NomeAvalista, 21) + " CNPJ" + a.CNPJCPF
                                                      : LeftStr(a.NomeAvalista, 25) + " CPF" + a.CNPJCPF;
    if (t.Mensagem.Count() > 0 && !Trim(t.Mensagem.Text()).empty()) mensagem = t.Mensagem[0];

    // The carteira must be a number here: the platform's conversion error otherwise.
    const int carteiraEstrita = StrToInt(Trim(t.Carteira()));
    std::string caracteristica = Brancos(5);
    if (carteiraEstrita == 11 || carteiraEstrita == 17) {
        switch (c.CaracTitulo) {
        case TREVuCaracTitulo::tcVinculada: caracteristica = "02VIN"; break;
        case TREVuCaracTitulo::tcDescontada: caracteristica = "04DSC"; break;
        case TREVuCaracTitulo::tcVendor: caracteristica = "08VDR"; break;
        default: break;
        }
    }

    const std::string inicio =
        std::string(curto ? "1" : "7") + (c.TipoInscricao == TREVuPessoa::pFisica ? "01" : "02") +
        PadLeft(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, '0') + PadLeft(c.Agencia(), 4, '0') + PadRight(c.AgenciaDigito, 1) +
        PadLeft(RightStr(c.Conta(), 8), 8, '0') + PadRight(c.ContaDigito, 1) +
        (curto ? PadLeft(convenio, 6, l == 4 ? '0' : ' ') : PadLeft(convenio, 7, ' ')) + CampoTexto(t.SeuNumero, 25) +
        (curto ? PadLeft(nossoNumero, 11, ' ') + digito : PadLeft(nossoNumero, 17, '0')) + "0000" + Brancos(3) +
        (a.CNPJCPF.empty() ? " " : "A") + Brancos(3) + PadLeft(Trim(c.Modalidade), 3, '0') +
        (curto ? Zeros(13) : Zeros(7));

    std::string pessoa = "00";
    if (s.Pessoa == TREVuPessoa::pFisica) pessoa = "01";
    else if (s.Pessoa == TREVuPessoa::pJuridica) pessoa = "02";
    const std::string dias = t.DiasDeNegativacao() > 0 ? PadLeft(IntToStr(t.DiasDeNegativacao()), 2, '0')
                                                       : PadLeft(diasProtesto, 2, '0');
    const std::string valorDivergente =
        curto ? " " : (t.TipoPagamento == TTipo_Pagamento::tpNao_Aceita_Valor_Divergente ? "N" : "S");

    const std::string linha =
        inicio + caracteristica + PadRight(t.Carteira(), 2) + movimento + CampoTexto(t.NumeroDocumento, 10) +
        FormatDateTime("ddmmyy", t.Vencimento()) + Centavos(t.ValorDocumento(), 13, "Valor do documento") + "001" +
        "0000" + " " + PadLeft(Especie400(t.EspecieDoc), 2, '0') + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        FormatDateTime("ddmmyy", t.DataDocumento) + instrucao + Centavos(t.ValorMoraJuros, 13, "Juros") + dataDesconto +
        Centavos(t.ValorDesconto, 13, "Desconto") + Centavos(t.ValorIOF, 13, "IOF") +
        Centavos(t.ValorAbatimento, 13, "Abatimento") + pessoa + PadLeft(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, '0') +
        CampoTexto(s.NomeSacado, 37) + Brancos(3) +
        CampoTexto(Trim(s.Logradouro) + ", " + Trim(s.Numero) + ", " + Trim(s.Complemento), 40) +
        CampoTexto(Trim(s.Bairro), 12) + PadLeft(OnlyNumber(s.CEP), 8, ' ') + CampoTexto(Trim(s.Cidade), 15) +
        CampoTexto(s.UF, 2) + CampoTexto(mensagem, 40) + dias + valorDivergente +
        Num(aRemessa.Count() + 1, 6);
    const std::string detalhe = AnsiUpperCase(Registro(linha, 400, "detalhe"));

    std::vector<std::string> registros{detalhe};
    if (movimento == "01") {
        const bool multa = t.PercentualMulta > 0;
        const std::string registroMulta =
            "599" + std::string(multa ? (t.MultaValorFixo ? "1" : "2") : "9") +
            DefineDataMulta(t, "ddmmyy") + Centavos(t.PercentualMulta, 12, "Multa") +
            limite + Brancos(369) + Num(aRemessa.Count() + 2, 6);
        registros.push_back(AnsiUpperCase(Registro(registroMulta, 400, "multa")));
        if (i1 == "88" || i2 == "88")
            registros.push_back(AnsiUpperCase(
                Registro("508" + PadLeft(t.Emissao().OrgaoNegativador, 2, '0') + Brancos(395), 400, "negativação")));
    }
    for (const std::string& r : registros) aRemessa.Add(r);
}

// --- Returns -------------------------------------------------------------------------------------

void TREVuBancoBrasil::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(Campo(header, 1, 3));
    boleto.DataArquivo = header.Data8(144, "data de geração do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));

    const bool cpf = Campo(header, 18, 1) == "1";
    const std::string nome = Trim(Campo(header, 73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(cpf ? Campo(header, 22, 11) : Campo(header, 19, 14));
    std::string convenio = Campo(header, 33, 9);
    while (convenio.size() > 1 && convenio[0] == '0') convenio.erase(0, 1);
    convenio = Trim(convenio);

    ValidarDadosRetorno("", "", documento);
    if (boleto.LeCedenteRetorno) {
        cedente.TipoInscricao = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        cedente.Nome = nome;
        try {
            cedente.SetCNPJCPF(documento);
        } catch (const EREVuBoleto& e) {
            throw EREVuBoleto("Beneficiário do arquivo de retorno recusado: " + e.Message());
        }
        cedente.Convenio = convenio;
        cedente.SetAgencia(Trim(Campo(header, 53, 5)));
        cedente.AgenciaDigito = Trim(Campo(header, 58, 1));
        cedente.SetConta(Trim(Campo(header, 59, 12)));
        cedente.ContaDigito = Trim(Campo(header, 71, 1));
    }

    boleto.ListadeBoletos().Clear();
    m_tamanhoMaximoNossoNum = 20;
    TREVuTitulo* titulo = nullptr;
    for (int i = 1; i <= ARetorno.Count() - 2; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        if (Campo(linha, 8, 1) != "3") continue;
        const std::string segmento = Campo(linha, 14, 1);
        if (segmento == "T") {
            TREVuTitulo& t = boleto.CriarTituloNaLista();
            titulo = &t;
            t.OcorrenciaOriginal().Tipo =
                CodOcorrenciaToTipo(static_cast<int>(linha.Numero(16, 2, "código de movimento")));
            // The nosso número of the file is taken as read, without the length check of writing
            // (a 6-digit convênio with a 17-digit free number, say).
            const int l = Length(cedente.Convenio);
            std::string nosso;
            if (l == 6 && Length(Trim(Campo(linha, 38, 20))) == 17) nosso = Campo(linha, 38, 17);
            else if (l <= 4) nosso = Campo(linha, 42, 7);
            else if (l <= 6) nosso = Campo(linha, 44, 5);
            else if (l == 7) nosso = Campo(linha, 45, 10);
            else nosso = Campo(linha, 38, 20);
            t.SetCarteira(Campo(linha, 58, 1));
            t.SetNossoNumeroRetorno(nosso, Length(nosso) == 17);
            t.NumeroDocumento = Campo(linha, 59, 15);
            const TDateTime vencimento = linha.Data8(74, "vencimento");
            if (vencimento.Value() != 0) t.SetVencimento(vencimento);
            t.SetValorDocumento(linha.Valor(82, 15, "valor do título"));
            t.SeuNumero = Campo(linha, 106, 25);
            t.ValorDespesaCobranca = linha.Valor(199, 15, "tarifa");
            for (int pos = 214; pos <= 222; pos += 2) {
                const std::string codigo = Campo(linha, pos, 2);
                if (Trim(codigo).empty()) continue;
                int numero = InteiroDe(codigo);
                if (Length(codigo) == 2 && codigo[0] == 'A' && codigo[1] >= '1' && codigo[1] <= '9')
                    numero = 100 + (codigo[1] - '0');
                t.MotivoRejeicaoComando.Add(codigo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, numero));
            }
        } else if (segmento == "U") {
            if (!titulo) linha.Recusar("segmento U sem o seu segmento T");
            TREVuTitulo& t = *titulo;
            t.CodigoLiquidacao = Campo(linha, 16, 2);
            LerValoresSegmentoU(linha, t);
            const TDateTime ocorrencia = linha.Data8(138, "data da ocorrência");
            if (ocorrencia.Value() != 0) t.DataOcorrencia = ocorrencia;
            const TDateTime credito = linha.Data8(146, "data do crédito");
            if (credito.Value() != 0) t.DataCredito = credito;
        }
    }
    m_tamanhoMaximoNossoNum = 10;
}

void TREVuBancoBrasil::LerRetorno400(TStringList& ARetorno) {
    TREVuCedente& cedente = Cedente();
    if (Boleto().LeCedenteRetorno) {
        const std::string curto = Trim(Campo(ARetorno[0], 41, 6));
        cedente.Convenio = StrToInt64Def(curto, 0) != 0 ? curto : Campo(ARetorno[0], 150, 7);
    }
    if (Length(Trim(cedente.Convenio)) < 7) LerRetorno400Convenio6(ARetorno);
    else LerRetorno400Convenio7(ARetorno);
}

namespace {

// What the two CNAB 400 variants read the same way.
struct TVariante400 {
    bool curto;
    int posConvenio;
    int tamConvenio;
};

}  // namespace

static void LerRetorno400Comum(TREVuBancoBrasil& banco, TREVuBoleto& boleto, TREVuCedente& cedente,
                               TStringList& ARetorno, const TVariante400& v);

void TREVuBancoBrasil::LerRetorno400Convenio6(TStringList& ARetorno) {
    m_tamanhoMaximoNossoNum = 11;
    LerRetorno400Comum(*this, Boleto(), Cedente(), ARetorno, {true, 41, 6});
    m_tamanhoMaximoNossoNum = 10;
}

void TREVuBancoBrasil::LerRetorno400Convenio7(TStringList& ARetorno) {
    m_tamanhoMaximoNossoNum = 20;
    LerRetorno400Comum(*this, Boleto(), Cedente(), ARetorno, {false, 150, 7});
    m_tamanhoMaximoNossoNum = 10;
}

static void LerRetorno400Comum(TREVuBancoBrasil& banco, TREVuBoleto& boleto, TREVuCedente& cedente,
                               TStringList& ARetorno, const TVariante400& v) {
    const TRegistroRetorno header(ARetorno, 0);
    banco.ConferirBancoRetorno(Campo(header, 77, 3));
    boleto.NumeroArquivo = static_cast<int>(header.Numero(101, 7, "número do arquivo"));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    const std::string agencia = Trim(Campo(header, 27, 4));
    const std::string conta = Trim(Campo(header, 32, 8));
    banco.ValidarDadosRetorno(agencia, conta);
    if (boleto.LeCedenteRetorno) {
        cedente.Nome = Trim(Campo(header, 47, 30));
        cedente.SetAgencia(agencia);
        cedente.AgenciaDigito = Campo(header, 31, 1);
        cedente.SetConta(conta);
        cedente.ContaDigito = Campo(header, 40, 1);
        cedente.CodigoCedente = Campo(header, v.posConvenio, v.tamConvenio);
        cedente.Convenio = cedente.CodigoCedente;
    }
    boleto.ListadeBoletos().Clear();

    for (int i = 1; i <= ARetorno.Count() - 2; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string tipo = Campo(linha, 1, 1);
        if (v.curto ? tipo != "1" : (tipo != "7" && tipo != "1")) continue;
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SeuNumero = Campo(linha, v.curto ? 38 : 39, 25);
        t.SetCarteira(Campo(linha, 107, 2));
        if (v.curto) {
            // The nosso número of the file is taken as read.
            const bool onze = banco.CalcularTamMaximoNossoNumero(t.Carteira(), "") == 11;
            t.SetNossoNumeroRetorno(onze ? Campo(linha, 63, 11) : Campo(linha, 69, 5));
        } else {
            t.SetNossoNumeroRetorno(Campo(linha, 71, 10));
            if (tipo == "7") {
                const std::string k = Campo(linha, 81, 1);
                t.CaracTitulo = k == "2"   ? TREVuCaracTitulo::tcVinculada
                                : k == "4" ? TREVuCaracTitulo::tcDescontada
                                : k == "7" ? TREVuCaracTitulo::tcDiretaEspecial
                                : k == "8" ? TREVuCaracTitulo::tcVendor
                                           : TREVuCaracTitulo::tcSimples;
            }
        }
        const int codigo = static_cast<int>(linha.Numero(109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal().Tipo = banco.CodOcorrenciaToTipo(codigo);
        if ((codigo >= 5 && codigo <= 8) || codigo == 15 || codigo == 46) {
            t.CodigoLiquidacao = v.curto ? IntToStr(codigo) : Campo(linha, 109, 2);
            t.CodigoLiquidacaoDescricao = banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal().Tipo);
        }
        const bool rejeicao = v.curto ? ((codigo >= 2 && codigo <= 10) || codigo >= 85)
                                      : ((codigo >= 2 && codigo <= 10) || codigo == 85 || codigo == 86);
        if (rejeicao) {
            const std::string motivo = Campo(linha, v.curto ? 81 : 87, 2);
            // A motive that is not a number stops the short variant with the conversion error.
            const int numero =
                v.curto ? static_cast<int>(linha.Numero(81, 2, "motivo da ocorrência")) : InteiroDe(motivo);
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, numero));
        }
        t.DataOcorrencia = linha.Data6(111, "data da ocorrência");
        t.NumeroDocumento = Campo(linha, 117, 10);
        t.SetVencimento(linha.Data6(147, "vencimento"));
        t.SetValorDocumento(linha.Valor(153, 13, "valor do título"));
        const TDateTime credito = linha.Data6(176, "data do crédito");
        if (credito.Value() != 0) t.DataCredito = credito;
        t.ValorDespesaCobranca = linha.Valor(182, 7, "tarifa");
        t.ValorOutrasDespesas = linha.Valor(189, 13, "outras despesas");
        t.ValorRecebido = LerValoresRetorno400(linha, t);
    }
}
