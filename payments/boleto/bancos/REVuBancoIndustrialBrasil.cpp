// Banco Industrial do Brasil: identity, the nosso-número digit, free field and printed fields, the
// CNAB 400 remittance (detail, guarantor and NF-e records) and return, and the code tables.

#include "payments/boleto/bancos/REVuBancoIndustrialBrasil.h"

#include "payments/boleto/bancos/REVuBancoCNAB400ABC.h"
#include "payments/boleto/bancos/REVuBancoPine.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoIndustrialBrasil, cobBancoIndustrialBrasil);

namespace {

using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasIndustrialBrasil[] = {
    {1, Oc::toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
    {2, Oc::toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
    {5, Oc::toRetornoDadosAlterados, "05-Campo Livre Alterado"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {8, Oc::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, Oc::toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, Oc::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
    {16, Oc::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitadas"},
    {19, Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
    {20, Oc::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
    {22, Oc::toRetornoAlteracaoSeuNumero, "22-Seu número alterado"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {24, Oc::toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
    {40, Oc::toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação)"},
    {43, Oc::toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
    {96, Oc::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
    {97, Oc::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
    {98, Oc::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
    {99, Oc::toRetornoDebitoMensalTarifasSustacaoProtestos,
     "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
};

struct TMotivo {
    const char* codigo;
    const char* texto;
};

const TMotivo kBaixaRejeitada[] = {
    {"05", "Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "Solicitação de baixa para título não registrado no sistema"},
    {"08", "Solicitação de baixa para título em float"},
};

const TMotivo kInstrucaoRejeitada[] = {
    {"04", "Data de vencimento não numérica ou inválida"},
    {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
    {"14", "Registro em duplicidade"},
    {"19", "Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "Campo livre informado"},
    {"21", "Título não registrado no sistema"},
    {"22", "Título baixado ou liquidado"},
    {"26", "Espécie de documento inválida"},
    {"27", "Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "Título tem instrução de cartório ativa"},
    {"29", "Título não tem instrução de carteira ativa"},
    {"30", "Existe instrução de não protestar, ativa para o título"},
    {"36", "Valor de permanência (mora) não numérico"},
    {"37", "Título Descontado – Instrução não permitida para a carteira"},
    {"38", "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {"39", "Título em cartório"},
    {"40", "Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", "Código da Instrução Inválida"},
    {"51", "Título já está protestado"},
    {"53", "Instrução de protesto recusada: título sem endereço de sacado"},
    {"57", "Remessa contendo duas instruções incompatíveis"},
    {"AA", "Serviço de cobrança inválido"},
    {"AE", "Título não possui abatimento"},
    {"AG", "Movimento não permitido – Título à vista ou contra apresentação"},
    {"AH", "Cancelamento de valores inválidos"},
    {"AI", "Nossa carteira inválida"},
    {"AK", "Título pertence a outro cliente"},
    {"AU", "Data da ocorrência inválida"},
    {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
    {"CB", "Título possui protesto efetivado/a efetivar hoje"},
    {"CT", "Título já baixado"},
    {"CW", "Título já transferido"},
    {"DO", "Título em Prejuízo"},
    {"JK", "Produto não permite alteração de valor de título"},
    {"JQ", "Título em Correspondente – Não alterar Valor"},
    {"JS", "Informe a Ocorrência do Título"},
    {"JT", "Título não está em Cobrança"},
};

const TMotivo kEntradaRejeitada[] = {
    {"03", "CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "Sigla do Estado inválida"},
    {"05", "Data de Vencimento inválida ou fora do prazo mínimo"},
    {"06", "Código do Banco inválido"},
    {"08", "Nome do sacado não informado"},
    {"10", "Logradouro não informado"},
    {"14", "Registro em duplicidade"},
    {"19", "Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "Valor de IOF não numérico"},
    {"21", "Movimento para título não cadastrado no sistema"},
    {"22", "Valor de desconto + abatimento maior que o valor do título"},
    {"23", "Data de vencimento anterior à data de emissão"},
    {"26", "Espécie de documento inválida"},
    {"27", "Data de emissão do título inválida"},
    {"28", "Seu número não informado"},
    {"29", "CEP é igual a espaço ou zeros; ou não numérico"},
    {"30", "Valor do título não numérico ou inválido"},
    {"36", "Valor de permanência (mora) não numérico"},
    {"37", "Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {"38", "Valor de desconto/abatimento não numérico ou inválido"},
    {"39", "Valor de abatimento não numérico"},
    {"42", "Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "Título enviado em duplicidade nesse movimento"},
    {"44", "Título zerado ou em branco; ou não numérico na remessa"},
    {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"52", "Sacador/Avalista não informado"},
    {"53", "Prazo de vencimento do título excede ao da contratação"},
    {"54", "Banco informado não é nosso correspondente 140-142"},
    {"55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "Nosso número no correspondente não foi informado"},
    {"57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido"},
    {"58", "Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {"60", "CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "Excede Prazo máximo entre emissão e vencimento"},
    {"AA", "Serviço de cobrança inválido"},
    {"AB", "Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
    {"AE", "Título não possui abatimento"},
    {"AG", "Movimento não permitido para título à vista ou contra apresentação"},
    {"AH", "Cancelamento de valores inválidos"},
    {"AI", "Nossa carteira inválida"},
    {"AJ", "Modalidade com bancos correspondentes inválida"},
    {"AK", "Título pertence a outro cliente"},
    {"AL", "Sacado impedido de entrar nesta cobrança"},
    {"AT", "Valor pago inválido"},
    {"AU", "Data da ocorrência inválida"},
    {"AV", "Valor da tarifa de cobrança inválida"},
    {"AX", "Título em pagamento parcial"},
    {"AY", "Título em aberto e vencido para acatar protesto"},
    {"BA", "Banco correspondente recebedor não é o cobrador atual"},
    {"BB", "Título deve estar em cartório para baixar"},
    {"BC", "Análise gerencial – sacado inválido p/operação crédito"},
    {"BD", "Análise gerencial – sacado inadimplente"},
    {"BE", "Análise gerencial – sacado difere do exigido"},
    {"BF", "Análise gerencial – vencimento excede vencimento da operação de crédito"},
    {"BG", "Análise gerencial – sacado com baixa liquidez"},
    {"BH", "Análise gerencial – sacado excede concentração"},
    {"CC", "Valor de iof incompatível com a espécie documento"},
    {"CD", "Efetivação de protesto sem agenda válida"},
    {"CE", "Título não aceito – pessoa física"},
    {"CF", "Excede prazo máximo da entrada ao vencimento"},
    {"CG", "Título não aceito – por análise gerencial"},
    {"CH", "Título em espera – em análise pelo banco"},
    {"CJ", "Análise gerencial – vencimento do título abaixo do prazo mínimo"},
    {"CK", "Análise gerencial – vencimento do título acima do prazo máximo"},
    {"CS", "Título rejeitado pela checagem de duplicatas"},
    {"DA", "Análise gerencial – Entrada de Título Descontado com limite cancelado"},
    {"DB", "Análise gerencial – Entrada de Título Descontado com limite vencido"},
    {"DC", "Análise gerencial – cedente com limite cancelado"},
    {"DD", "Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "Análise gerencial – apontamento no Serasa"},
    {"DG", "Endereço sacador/avalista não informado"},
    {"DH", "Cep do sacador/avalista não informado"},
    {"DI", "Cidade do sacador/avalista não informado"},
    {"DJ", "Estado do sacador/avalista inválido ou não informado"},
    {"DM", "Cliente sem Código de Flash cadastrado no cobrador"},
    {"DN", "Título Descontado com Prazo ZERO – Recusado"},
    {"DP", "Data de Referência menor que a Data de Emissão do Título"},
    {"DT", "Nosso Número do Correspondente não deve ser informado"},
    {"EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    {"G1", "Endereço do sacador incompleto ( lei 12.039)"},
    {"G2", "Sacador impedido de movimentar"},
    {"G3", "Concentração de cep não permitida"},
    {"G4", "Valor do título não permitido"},
    {"HA", "Serviço e Modalidade Incompatíveis"},
    {"HB", "Inconsistências entre Registros Título e Sacador"},
    {"HC", "Ocorrência não disponível"},
    {"HD", "Título com Aceite"},
    {"HF", "Baixa Liquidez do Sacado"},
    {"HG", "Sacado Informou que não paga Boletos"},
    {"HH", "Sacado não confirmou a Nota Fiscal"},
    {"HI", "Checagem Prévia não Efetuada"},
    {"HJ", "Sacado desconhece compra e Nota Fiscal"},
    {"HK", "Recusa do Sacado"},
    {"HL", "Concentração Além do Permitido"},
    {"HM", "Vencimento acima do Permitido"},
    {"HN", "Prazo de vencimento superior ao permitido para o produto"},
    {"IX", "Título de Cartão de Crédito não aceita instruções"},
    {"JB", "Título de Cartão de Crédito inválido para o Produto"},
    {"JC", "Produto somente para Cartão de Crédito"},
    {"JH", "CB Direta com operação de Desconto Automático"},
    {"JI", "Espécie de Documento incompatível para produto de Cartão de Crédito"},
};

// The row of `codigo` in `tabela`: a numeric code by its value ("4" is "04"), a letter code exactly.
template <std::size_t N>
const char* MotivoDe(const TMotivo (&tabela)[N], const std::string& codigo) {
    int numero = 0;
    const bool numerico = TryStrToInt(codigo, numero);
    for (const auto& m : tabela) {
        int valor = 0;
        if (numerico ? TryStrToInt(m.codigo, valor) && valor == numero : codigo == m.codigo) return m.texto;
    }
    return nullptr;
}

}  // namespace

TREVuBancoIndustrialBrasil::TREVuBancoIndustrialBrasil(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_nome = "BCO INDUSTRIAL";
    m_numero = 604;
    m_digito = 1;
    m_tamanhoMaximoNossoNum = 10;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 3;
}

std::string TREVuBancoIndustrialBrasil::GetLocalPagamento() { return "Pagavel em qualquer banco até o vencimento."; }

std::string TREVuBancoIndustrialBrasil::DefineCarteiraCodigoBarras(const TREVuTitulo& ATitulo) {
    const std::string& carteira = ATitulo.Carteira();
    // A numeric carteira is held zero-filled ("4" as "004").
    const int numero = StrToIntDef(Trim(carteira), -1);
    if (carteira == "D" || numero == 4) return "110";
    if (numero == 6) return "121";
    return carteira;
}

std::string TREVuBancoIndustrialBrasil::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo10(Cedente().Agencia() + ATitulo.Carteira() +
                          CampoNumero(ATitulo.NossoNumero(), 10, "Nosso Número"));
}

std::string TREVuBancoIndustrialBrasil::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoNumero(c.Agencia(), 4, "Agência") + CampoNumero(DefineCarteiraCodigoBarras(ATitulo), 3, "Carteira") +
           CampoNumero(c.Operacao, 7, "Operação") + CampoNumero(ATitulo.NossoNumero(), 10, "Nosso Número") +
           CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoIndustrialBrasil::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    const std::string& carteira = ATitulo.Carteira();
    if (carteira != "121" && carteira != "110") throw Exception("Carteira Inválida.\r\nUtilize \"121 ou 110\"");
    const TREVuCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + carteira + "/" + CampoNumero(ATitulo.NossoNumero(), 10, "Nosso Número") +
           "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoIndustrialBrasil::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + c.AgenciaDigito + "/" + c.CodigoCedente;
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoIndustrialBrasil::CodOcorrenciaToTipo(int CodOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasIndustrialBrasil, CodOcorrencia);
    return o ? o->tipo : Oc::toTipoOcorrenciaNenhum;
}

std::string TREVuBancoIndustrialBrasil::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoTipo(kOcorrenciasIndustrialBrasil, TipoOcorrencia);
    return o ? o->descricao : "Outras ocorrências";
}

std::string TREVuBancoIndustrialBrasil::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia,
                                                                     const std::string& CodMotivo) {
    const char* texto = nullptr;
    if (TipoOcorrencia == Oc::toRetornoBaixaRejeitada) texto = MotivoDe(kBaixaRejeitada, CodMotivo);
    else if (TipoOcorrencia == Oc::toRetornoInstrucaoRejeitada) texto = MotivoDe(kInstrucaoRejeitada, CodMotivo);
    else if (TipoOcorrencia == Oc::toRetornoRegistroRecusado) texto = MotivoDe(kEntradaRejeitada, CodMotivo);
    else return {};
    const std::string codigo = PadLeft(CodMotivo, 2, '0');
    return codigo + " - " + (texto ? texto : "Outros motivos");
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoIndustrialBrasil::GerarRegistroHeader400(int, TStringList& aRemessa) {
    aRemessa.Add(MontarHeader400SemNumero(CampoNumero(IntToStr(m_numero), 3, "Número do banco"), m_nome));
}

void TREVuBancoIndustrialBrasil::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuSacadoAvalista& a = ATitulo.Sacado().SacadoAvalista;
    // The bank's instruction codes are Pine's.
    aRemessa.Add(MontarDetalheABC400(*this, ATitulo, Cedente().CodigoCedente,
                                     TREVuBancoPine::CodigoOcorrenciaRemessa(ATitulo.OcorrenciaOriginal().Tipo),
                                     aRemessa.Count() + 1));
    if (!a.CNPJCPF.empty())
        aRemessa.Add(MontarRegistroSacadorAvalista400(a, a.Pessoa == TREVuPessoa::pFisica ? "03" : "04",
                                                      aRemessa.Count() + 1));
    AdicionarRegistrosNFe400(ATitulo, 3, aRemessa);
}

std::vector<std::pair<int, int>> TREVuBancoIndustrialBrasil::CamposCaixaPreservada(const std::string& ARegistro) const {
    return CamposNFe400(ARegistro);
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoIndustrialBrasil::LerRetorno400(TStringList& ARetorno) { LerRetornoABC400(*this, ARetorno); }
