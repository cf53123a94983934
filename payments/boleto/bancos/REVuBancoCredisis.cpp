// CrediSIS: identity, the nosso-número digit, the 20-digit printed nosso número that is the
// barcode's free field, the printed fields, and the occurrence and motive tables of both layouts.

#include "payments/boleto/bancos/REVuBancoCredisis.h"

#include "payments/boleto/bancos/REVuBancoBrasil.h"
#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <span>

REVU_REGISTRAR_BANCO(TREVuBancoCredisis, cobCrediSIS);

namespace {

using Oc = TREVuTipoOcorrencia;
using motivos240::TextoDe;
using motivos240::TTexto;

struct TCodigo {
    int codigo;
    Oc tipo;
};

// Return codes read as occurrence types: Banco do Brasil's, but for three CNAB 400 codes this
// bank reads apart (and those Banco do Brasil alone has).
const TCodigo kTipos400[] = {
    {21, Oc::toRetornoNomeSacadoAlterado},
    {22, Oc::toRetornoEnderecoSacadoAlterado},
    {97, Oc::toRetornoProtestoSustado},
};

// Occurrence types written back as codes, which are not the inverse of the reading.
// CNAB 240 writes Banco do Brasil's codes back, and 09 for the automatic write-off.
const TCodigo kCodigos240[] = {
    {9, Oc::toRetornoBaixaAutomatica},
};
// CNAB 400 writes back the codes Banco do Brasil reads (none for a refused command), but these.
const TCodigo kCodigos400[] = {
    {8, Oc::toRetornoLiquidadoPorConta},
    {21, Oc::toRetornoNomeSacadoAlterado},
    {22, Oc::toRetornoEnderecoSacadoAlterado},
    {97, Oc::toRetornoDespesasSustacaoProtesto},
};
const TCodigo kCodigosComuns[] = {
    {3, Oc::toRetornoRegistroRecusado},     {6, Oc::toRetornoLiquidado},
    {11, Oc::toRetornoTituloEmSer},         {12, Oc::toRetornoAbatimentoConcedido},
    {13, Oc::toRetornoAbatimentoCancelado}, {14, Oc::toRetornoVencimentoAlterado},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar}, {23, Oc::toRetornoEntradaEmCartorio},
    {44, Oc::toRetornoChequeDevolvido},
};

// --- Motives -------------------------------------------------------------------------------------

const TTexto kLiquidacao240[] = {
    {1, "Por saldo"},
    {2, "Parcial"},
    {3, "No proprio banco"},
    {4, "Compensacao eletronica"},
    {5, "Compensacao convencional"},
    {6, "Por meio eletronico"},
    {7, "Apos feriado local"},
    {8, "Em cartorio"},
    {9, "Comandada banco"},
    {10, "Comandada cliente arquivo"},
    {11, "Comandada cliente on-line"},
    {12, "Decurso prazo - cliente"},
    {13, "Decurso prazo - banco"},
    {30, "Liquidação no Guichê de Caixa em cheque"},
};
const TTexto kRecusado240[] = {
    {1, "Codigo do banco invalido"},
    {2, "Codigo do registro detalhe invalido"},
    {3, "Codigo do segmento invalido"},
    {4, "Codigo do movimento nao permitido para carteira"},
    {5, "Codigo de movimento invalido"},
    {6, "Tipo/numero de inscricao do cedente Invalidos"},
    {7, "Agencia/Conta/DV invalido"},
    {8, "Nosso numero invalido"},
    {9, "Nosso numero duplicado"},
    {10, "Carteira invalida"},
    {11, "Forma de cadastramento do titulo invalido"},
    {12, "Tipo de documento invalido"},
    {13, "Identificacao da emissao do bloqueto invalida"},
    {14, "Identificacao da distribuicao do bloqueto invalida"},
    {15, "Caracteristicas da cobranca incompativeis"},
    {16, "Data de vencimento invalida"},
    {17, "Data de vencimento anterior a data de emissao"},
    {18, "Vencimento fora do prazo de operacao"},
    {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
    {20, "Valor do titulo invalido"},
    {21, "Especie do titulo invalida"},
    {22, "Especie nao permitida para a carteira"},
    {23, "Aceite invalido"},
    {24, "Data da emissao invalida"},
    {25, "Data da emissao posterior a data"},
    {26, "Codigo de juros de mora invalido"},
    {27, "Valor/Taxa de juros de mora invalido"},
    {28, "Codigo do desconto invalido"},
    {29, "Valor do desconto maior ou igual ao valor do titulo "},
    {30, "Desconto a conceder nao confere"},
    {31, "Concessao de desconto - ja existe desconto anterior"},
    {32, "Valor do IOF invalido"},
    {33, "Valor do abatimento invalido"},
    {34, "Valor do abatimento maior ou igual ao valor do titulo"},
    {35, "Abatimento a conceder nao confere"},
    {36, "Concessao de abatimento - ja existe abatimento anterior"},
    {37, "Codigo para protesto invalido"},
    {38, "Prazo para protesto invalido"},
    {39, "Pedido de protesto nao permitido para o titulo"},
    {40, "Titulo com ordem de protesto emitida"},
    {41, "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
    {42, "Codigo para baixa/devolucao invalido"},
    {43, "Prazo para baixa/devolucao invalido"},
    {44, "Codigo da moeda invalido"},
    {45, "Nome do sacado nao informado"},
    {46, "Tipo/numero de inscricao do sacado invalidos"},
    {47, "Endereco do sacado nao informado"},
    {48, "CEP invalido"},
    {49, "CEP sem praca de cobranca /nao localizado"},
    {50, "CEP referente a um Banco Correspondente"},
    {51, "CEP incompativel com a unidade da federacao"},
    {52, "Unidade da federacao invalida"},
    {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
    {54, "Sacador/Avalista nao informado"},
    {55, "Nosso numero no Banco Correspondente nao informado"},
    {56, "Codigo do Banco Correspondente nao informado"},
    {57, "Codigo da multa invalido"},
    {58, "Data da multa invalida"},
    {59, "Valor/Percentual da multa invalido"},
    {60, "Movimento para titulo nao cadastrado"},
    {61, "Alteracao da agencia cobradora/dv invalida"},
    {62, "Tipo de impressao invalido"},
    {63, "Entrada para titulo ja cadastrado"},
    {64, "Numero da linha invalido"},
    {65, "Codigo do banco para debito invalido"},
    {66, "Agencia/conta/DV para debito invalido"},
    {67, "Dados para debito incompativel com a identificacao da emissao do bloqueto"},
    {88, "Arquivo em duplicidade"},
    {99, "Contrato inexistente"},
};
const TTexto kRecusado400[] = {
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
    {11, "11-Inexistência de margem para desconto"},
    {12, "12-O Banco não tem agência na praça do sacado"},
    {13, "13-Razões cadastrais"},
    {14, "14-Sacado interligado com o sacador"},
    {15, "15-Título sacado contra orgão do Poder Público"},
    {16, "16-Título preenchido de forma irregular"},
    {17, "17-Título rasurado"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {19, "19-Código do cedente inválido"},
    {20, "20-Nome/endereco do cliente não informado /ECT/"},
    {21, "21-Carteira inválida"},
    {22, "22-Quantidade de valor variável inválida"},
    {23, "23-Faixa nosso número excedida"},
    {24, "24-Valor do abatimento inválido"},
    {25, "25-Novo número do título dado pelo cedente inválido"},
    {26, "26-Valor do IOF de seguro inválido"},
    {27, "27-Nome do sacado/cedente inválido ou não informado"},
    {28, "28-Data do novo vencimento inválida"},
    {29, "29-Endereco não informado"},
    {30, "30-Registro de título já liquidado"},
    {31, "31-Numero do bordero inválido"},
    {32, "32-Nome da pessoa autorizada inválido"},
    {33, "33-Nosso número já existente"},
    {34, "34-Numero da prestação do contrato inválido"},
    {35, "35-Percentual de desconto inválido"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior a data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {40, "40-Tipo de moeda inválido"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP do sacado inválido /ECT/"},
    {43, "43-Codigo de unidade variavel incompativel com a data emissão do título"},
    {44, "44-Dados para debito ao sacado inválidos"},
    {45, "45-Carteira"},
    {46, "46-Convenio encerrado"},
    {47, "47-Título tem valor diverso do informado"},
    {48, "48-Motivo de baixa inválido para a carteira"},
    {49, "49-Abatimento a cancelar não consta do título"},
    {50, "50-Comando incompativel com a carteira"},
    {51, "51-Codigo do convenente inválido"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {53, "53-Título já se encontra situação pretendida"},
    {54, "54-Título fora do prazo admitido para a conta 1"},
    {55, "55-Novo vencimento fora dos limites da carteira"},
    {56, "56-Título não pertence ao convenente"},
    {57, "57-Variação incompativel com a carteira"},
    {58, "58-Impossivel a transferencia para a carteira indicada"},
    {59, "59-Título vencido em transferencia para a carteira 51"},
    {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
    {61, "61-Título já foi fichado para protesto"},
    {62, "62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
    {63, "63-DV do nosso número inválido"},
    {64, "64-Título não passivel de debito/baixa - situação anormal"},
    {65, "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
    {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
    {67, "66-Título/carne rejeitado"},
    {68, "68-Código/Data/Percentual de multa inválido"},
    {69, "69-Valor/Percentual de Juros Inválido"},
    {70, "70-Título já se encontra isento de juros"},
    {71, "71-Código de Juros Inválido"},
    {72, "72-Prefixo da Ag. cobradora inválido"},
    {73, "73–Numero do controle do participante inválido"},
    {74, "74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
    {75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
    {76, "76–Titulo excluído automaticamente por decurso deprazo CIOPE (Desconto/Vendor)"},
    {77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {83, "83-Carteira/variação não localizada no cedente"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
};
struct TMotivos {
    std::initializer_list<Oc> tipos;
    std::span<const TTexto> textos;
};

const TMotivos kMotivos240[] = {
    {{Oc::toRetornoBaixaAutomatica, Oc::toRetornoLiquidado, Oc::toRetornoLiquidadoSemRegistro}, kLiquidacao240},
    {{Oc::toRetornoDebitoTarifas}, motivos240::TarifasComCodigo()},
    {{Oc::toRetornoRegistroRecusado}, kRecusado240},
};
const TMotivos kMotivos400[] = {
    {{Oc::toRetornoComandoRecusado}, kRecusado400},
    {{Oc::toRetornoLiquidado, Oc::toRetornoLiquidadoEmCartorio, Oc::toRetornoLiquidadoPorConta,
      Oc::toRetornoLiquidadoSaldoRestante, Oc::toRetornoLiquidadoSemRegistro},
     bancobrasil::Liquidacao400()},
    {{Oc::toRetornoTipoCobrancaAlterado, Oc::toRetornoTituloPagoEmCheque}, bancobrasil::Transferencia400()},
};
const TMotivos kMotivosComuns[] = {
    {{Oc::toRetornoBaixaAutomatica, Oc::toRetornoBaixaSolicitada, Oc::toRetornoDebitoEmConta}, bancobrasil::Baixa240()},
    {{Oc::toRetornoRegistroConfirmado}, bancobrasil::Entrada240()},
};

const char* Motivo(std::span<const TMotivos> grupos, Oc tipo, int codigo) {
    for (const auto& g : grupos)
        for (Oc t : g.tipos)
            if (t == tipo) return TextoDe(g.textos, codigo);
    return nullptr;
}

}  // namespace

TREVuBancoCredisis::TREVuBancoCredisis(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 3;
    m_nome = "CrediSIS";
    m_numero = 97;
    m_tamanhoMaximoNossoNum = 6;
    m_tamanhoConta = 12;
    m_tamanhoAgencia = 4;
    m_tamanhoCarteira = 2;
    m_codigosMoraAceitos = "123";
}

std::string TREVuBancoCredisis::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    const std::string& nossoNumero = ATitulo.NossoNumero();
    if (!SoDigitos(nossoNumero))
        throw EREVuBoleto("Nosso Número deve ter apenas dígitos: \"" + TextoRemessa(nossoNumero) + "\"");
    const int resto = RestoModulo11(nossoNumero);
    return resto == 0 ? "1" : DigitoModulo11(resto, "0");
}

std::string TREVuBancoCredisis::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    const std::string digitos = OnlyNumber(ATitulo.NossoNumero());
    if (digitos.empty())
        throw EREVuBoleto("Nosso Número deve ter dígitos: \"" + TextoRemessa(ATitulo.NossoNumero()) + "\"");
    const std::size_t inicio = digitos.find_first_not_of('0');
    const std::string numero = inicio == std::string::npos ? "0" : digitos.substr(inicio);
    return PadLeft(IntToStr(m_numero), 3, '0') + CalcularDigitoVerificador(ATitulo) +
           PadLeft(OnlyNumber(c.Agencia()), 4, '0') + PadLeft(OnlyNumber(c.Convenio), 6, '0') +
           PadLeft(numero, 6, '0');
}

std::string TREVuBancoCredisis::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    return MontarCodigoBarrasCampoLivre(ATitulo, "00000" + MontarCampoNossoNumero(ATitulo));
}

std::string TREVuBancoCredisis::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + IntToStr(StrToInt64Def(c.Conta(), 0)) + "-" + c.ContaDigito;
}

std::string TREVuBancoCredisis::MontarCampoCarteira(TREVuTitulo& ATitulo) {
    const std::string& modalidade = Cedente().Modalidade;
    return modalidade.empty() ? ATitulo.Carteira() : ATitulo.Carteira() + "/" + modalidade;
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoCredisis::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    if (!c240)
        for (const auto& c : kTipos400)
            if (c.codigo == CodOcorrencia) return c.tipo;
    const Oc* tipo = bancobrasil::TipoDe(c240 ? bancobrasil::Ocorrencias240() : bancobrasil::Ocorrencias400(),
                                         CodOcorrencia);
    if (!tipo) tipo = bancobrasil::TipoDe(bancobrasil::OcorrenciasComuns(), CodOcorrencia);
    return tipo ? *tipo : Oc::toRetornoOutrasOcorrencias;
}

std::string TREVuBancoCredisis::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    int codigo = 0;
    for (const auto& c : c240 ? std::span<const TCodigo>(kCodigos240) : std::span<const TCodigo>(kCodigos400))
        if (!codigo && c.tipo == TipoOcorrencia) codigo = c.codigo;
    if (!codigo && c240) codigo = bancobrasil::CodigoDe(bancobrasil::Ocorrencias240(), TipoOcorrencia);
    if (!codigo && !c240 && TipoOcorrencia != Oc::toRetornoComandoRecusado)
        codigo = bancobrasil::CodigoDe(bancobrasil::Ocorrencias400(), TipoOcorrencia);
    for (const auto& c : kCodigosComuns)
        if (!codigo && c.tipo == TipoOcorrencia) codigo = c.codigo;
    return codigo ? PadLeft(IntToStr(codigo), 2, '0') : "02";
}

std::string TREVuBancoCredisis::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    // The texts are Banco do Brasil's; this bank's codes are among its.
    const char* texto =
        DescricaoOcorrenciaBancoBrasil(Boleto().LayoutRemessa, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return texto ? texto : std::string();
}

std::string TREVuBancoCredisis::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const bool c240 = Boleto().LayoutRemessa == TREVuLayoutRemessa::c240;
    if (const char* texto = Motivo(c240 ? std::span<const TMotivos>(kMotivos240) : std::span<const TMotivos>(kMotivos400),
                                   TipoOcorrencia, CodMotivo))
        return texto;
    const char* comum = Motivo(kMotivosComuns, TipoOcorrencia, CodMotivo);
    // A write-off of motive 15 reads "Protestado" under CNAB 400.
    if (comum && !c240 && CodMotivo == 15 && TextoDe(bancobrasil::Baixa240(), 15) == comum) return "15-Protestado";
    return comum ? comum : std::string();
}
