#include "payments/boleto/bancos/REVuBancoSofisaItau.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

REVU_REGISTRAR_BANCO(TREVuBancoSofisaItau, cobBancoSofisaItau);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DiasEntre;
using campos::Zeros;

using T = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasSofisaItau[] = {
    {1, T::toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
    {2, T::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, T::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {5, T::toRetornoDadosAlterados, "05-Campo Livre Alterado"},
    {6, T::toRetornoLiquidado, "06-Liquidação Normal"},
    {8, T::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, T::toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, T::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
    {12, T::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {13, T::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, T::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, T::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
    {16, T::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
    {22, T::toRetornoDadosAlterados, "22-Seu número alterado"},
    {23, T::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {24, T::toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
    {28, T::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas – Correspondentes"},
    {40, T::toRetornoTarifaDeRelacaoDasLiquidacoes, "40-Tarifa de Entrada (debitada na Liquidação)"},
    {43, T::toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
    {96, T::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96-Tarifa Sobre Instruções – Mês anterior"},
    {97, T::toRetornoTarifaMensalBaixasCarteira, "97-Tarifa Sobre Baixas – Mês Anterior"},
    {98, T::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "98-Tarifa Sobre Entradas – Mês Anterior"},
    {99, T::toRetornoDebitoMensalTarifasSustacaoProtestos,
     "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
};

struct TMotivo {
    const char* codigo;
    const char* descricao;  // null: the text of the same code in the refused-entry list
};

const TMotivo kBaixaRejeitada[] = {
    {"05", "Solicitação de baixa para título já baixado ou liquidado"},
    {"06", "Solicitação de baixa para título não registrado no sistema"},
    {"08", "Solicitação de baixa para título em float"},
};

const TMotivo kEntradaRecusada[] = {
    {"03", "CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {"04", "Sigla do estado inválida"},
    {"05", "Data de vencimento inválida ou fora do prazo mínimo"},
    {"06", "Código do banco inválido"},
    {"08", "Nome do sacado não informado"},
    {"10", "Logradouro não informado"},
    {"14", "Registro em duplicidade"},
    {"19", "Data de desconto inválida ou maior que a data de vencimento"},
    {"20", "Valor do IOF não numérico"},
    {"21", "Movimento para título não cadastrado no sistema"},
    {"22", "Valor do desconto maior ou igual ao valor do título"},
    {"25", "CNPJ ou CPF do sacado inválido (dígito não confere)"},
    {"26", "Espécie de documento inválida"},
    {"27", "Data de emissão do título inválida"},
    {"28", "Seu número não informado"},
    {"29", "CEP igual a espaços ou zeros, ou não numérico"},
    {"30", "Valor do título não numérico ou inválido"},
    {"36", "Valor de permanência (mora) não numérico"},
    {"37", "Valor de permanência inconsistente com o valor do título"},
    {"38", "Valor de desconto ou abatimento não numérico ou inválido"},
    {"39", "Valor de abatimento maior que o valor do título"},
    {"42", "Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "Título enviado em duplicidade nesse movimento"},
    {"44", "Título zerado, em branco ou não numérico na remessa"},
    {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente."},
    {"51", "Tipo ou número de inscrição do sacador/avalista inválido"},
    {"52", "Sacador/avalista não informado"},
    {"53", "Prazo de vencimento do título excede o da contratação"},
    {"54", "Banco informado não é nosso correspondente 140-142"},
    {"55", "Banco correspondente informado não cobra este CEP ou não tem faixas de CEP cadastradas"},
    {"56", "Nosso número no correspondente não informado"},
    {"57", "Remessa com duas instruções incompatíveis – não protestar e dias de protesto, ou prazo de protesto inválido"},
    {"58", "Entrada inválida para cobrança caucionada"},
    {"60", "Valor da multa não numérico ou inválido"},
    {"87", "Quantidade de dias para baixa automática inválida"},
    {"AA", "Serviço de cobrança inválido"},
    {"AB", "Serviço de decurso de prazo inválido"},
    {"AE", "Título não possui abatimento"},
    {"AG", "Movimento não permitido para título à vista ou contra apresentação"},
    {"AH", "Cancelamento de valores inválido"},
    {"AI", "Nossa carteira inválida"},
    {"AJ", "Modalidade com bancos correspondentes inválida"},
    {"AK", "Título pertence a outro cliente"},
    {"AL", "Sacado impedido de entrar nesta cobrança"},
    {"AT", "Valor pago inválido"},
    {"AU", "Data da ocorrência inválida"},
    {"AV", "Valor da tarifa de cobrança inválido"},
    {"AX", "Título em pagamento parcial"},
    {"AY", "Título em aberto e vencido para acatar protesto"},
    {"BA", "Banco correspondente recebedor não é o cobrador atual"},
    {"BB", "Título deve estar em cartório para baixar"},
    {"BC", "Análise gerencial – sacado inválido para operação de crédito"},
    {"BD", "Análise gerencial – sacado inadimplente"},
    {"BE", "Análise gerencial – sacado difere do exigido"},
    {"BF", "Análise gerencial – vencimento excede o prazo da operação"},
    {"BG", "Análise gerencial – sacado com baixa liquidez"},
    {"BH", "Análise gerencial – sacado excede a concentração"},
    {"CC", "Valor de IOF incompatível com a espécie do documento"},
    {"CD", "Efetivação de protesto sem agenda válida"},
    {"CE", "Título não aceito – pessoa física"},
    {"CF", "Excede o prazo máximo da entrada ao vencimento"},
    {"CG", "Título não aceito – por análise gerencial"},
    {"CH", "Título em espera – em análise pelo banco"},
    {"CJ", "Análise gerencial – vencimento do título abaixo do prazo mínimo"},
    {"CK", "Análise gerencial – vencimento do título acima do prazo máximo"},
    {"DA", "Análise gerencial – entrada de título descontado com limite cancelado"},
    {"DB", "Análise gerencial – entrada de título descontado com limite vencido"},
    {"DC", "Análise gerencial – cedente com limite cancelado"},
    {"DD", "Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "Análise gerencial – apontamento no Serasa"},
    {"DG", "Endereço do sacador/avalista não informado"},
    {"DH", "CEP do sacador/avalista não informado"},
    {"DI", "Cidade do sacador/avalista não informada"},
    {"DJ", "Estado do sacador/avalista inválido ou não informado"},
    {"DM", "Cliente sem código de flash cadastrado no cobrador"},
    {"DN", "Título descontado com prazo zero – recusado"},
    {"DP", "Data de referência menor que a data de emissão do título"},
    {"DT", "Nosso número do correspondente não deve ser informado"},
    {"EB", "Endereço do sacado com mais de 38 caracteres não aceito pelo correspondente"},
    {"G1", "Endereço do sacador incompleto ( lei 12.039)"},
    {"G2", "Sacador impedido de movimentar"},
    {"G3", "Concentração de CEP não permitida"},
    {"G4", "Valor do título não permitido"},
    {"HA", "Serviço e modalidade incompatíveis"},
    {"HB", "Inconsistência entre os registros do título e do sacador"},
    {"HC", "Ocorrência não disponível"},
    {"HD", "Título com aceite"},
    {"HF", "Baixa liquidez do sacado"},
    {"HG", "Sacado informou que não paga boletos"},
    {"HH", "Sacado não confirmou a nota fiscal"},
    {"HI", "Checagem prévia não efetuada"},
    {"HJ", "Sacado desconhece a compra e a nota fiscal"},
    {"HK", "Compra e nota fiscal canceladas pelo sacado"},
    {"HL", "Concentração além do permitido pela área de crédito"},
    {"HM", "Vencimento acima do permitido pela área de crédito"},
    {"HN", "Excede o percentual de liquidez estipulado"},
    {"IX", "Título de cartão de crédito não aceita instruções"},
    {"JB", "Título de cartão de crédito inválido para o produto"},
    {"JC", "Produto somente para cartão de crédito"},
    {"JH", "Cobrança direta com operação de desconto automático"},
    {"JI", "Espécie de Documento incompatível para produto de Cartão de Crédito"},
};

const TMotivo kInstrucaoRejeitada[] = {
    {"04", "Data de vencimento não numérica ou inválida"},
    {"05", nullptr},
    {"14", nullptr},
    {"19", nullptr},
    {"20", "Campo livre não informado"},
    {"21", "Título não registrado no sistema"},
    {"22", "Título baixado ou liquidado"},
    {"26", nullptr},
    {"27", "Instrução não aceita por não ter sido emitida ordem de protesto ao cartório"},
    {"28", "Título tem instrução de cartório ativa"},
    {"29", "Título não tem instrução de carteira ativa"},
    {"30", "Existe instrução de não protestar ativa para o título"},
    {"36", nullptr},
    {"37", "Título descontado – instrução não permitida para a carteira"},
    {"38", "Abatimento não permitido para a carteira"},
    {"39", "Abatimento maior que o valor do título"},
    {"40", "Instrução recusada – Reprovado no Represamento para Análise"},
    {"44", nullptr},
    {"51", nullptr},
    {"53", nullptr},
    {"57", nullptr},
    {"AA", nullptr},
    {"AE", nullptr},
    {"AG", "Movimento não permitido – título à vista ou contra apresentação"},
    {"AH", "Cancelamento de valores inválido"},
    {"AI", nullptr},
    {"AK", nullptr},
    {"AU", nullptr},
    {"AY", "Título deve estar em aberto e vencido para acatar protesto"},
    {"CB", "Título possui protesto efetivado ou a efetivar hoje"},
    {"CT", "Título já baixado"},
    {"CW", "Título já transferido"},
    {"DO", "Título em prejuízo"},
    {"JK", "Produto não permite alteração do valor do título"},
    {"JQ", "Título em correspondente – valor não pode ser alterado"},
    {"JS", "Título possui descontos, abatimento, mora ou multa"},
    {"JT", "Título possui agenda de protesto ou devolução"},
    {"99", "Ocorrência desconhecida na remessa"},
};

template <std::size_t N>
const TMotivo* Procurar(const TMotivo (&tabela)[N], const std::string& codigo) {
    for (const auto& m : tabela)
        if (codigo == m.codigo) return &m;
    return nullptr;
}

// The whole days from the due date to `data` as two digits when `data` is after it, else "00".
std::string DiasAposVencimento(TREVuTitulo& t, TDateTime data, const char* campo) {
    if (!DataDefinida(data) || data.Value() <= t.Vencimento().Value()) return "00";
    return CampoNumero(std::to_string(DiasEntre(t.Vencimento(), data)), 2, campo);
}

std::string CodigoInstrucao(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaCancelarInstrucaoProtesto: return "18";
    case T::toRemessaNaoProtestar: return "10";
    default: return "01";
    }
}

std::string CodigoEspecie(const std::string& especie) {
    static const struct {
        const char* especie;
        const char* codigo;
    } kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"}, {"LC", "04"},
                     {"RC", "05"}, {"AP", "08"}, {"DS", "12"}, {"99", "99"}};
    const std::string chave = Trim(especie);
    for (const auto& e : kEspecies)
        if (chave == e.especie) return e.codigo;
    return especie;
}

}  // namespace

TREVuBancoSofisaItau::TREVuBancoSofisaItau(TREVuBanco& owner) : TREVuBancoItau(owner) {
    m_nome = "BANCO SOFISA SA";
    m_numeroCorrespondente = 637;
}

// --- Codes -----------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoSofisaItau::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasSofisaItau, CodOcorrencia);
}

std::string TREVuBancoSofisaItau::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoDaOcorrencia(kOcorrenciasSofisaItau, TipoOcorrencia);
}

std::string TREVuBancoSofisaItau::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoDaOcorrencia(kOcorrenciasSofisaItau, TipoOcorrencia);
}

std::string TREVuBancoSofisaItau::CodMotivoRejeicaoToDescricaoSofisa(TREVuTipoOcorrencia TipoOcorrencia,
                                                                   const std::string& CodMotivo) {
    const TMotivo* m = nullptr;
    switch (TipoOcorrencia) {
    case T::toRetornoBaixaRejeitada: m = Procurar(kBaixaRejeitada, CodMotivo); break;
    case T::toRetornoComandoRecusado:
    case T::toRetornoRegistroRecusado: m = Procurar(kEntradaRecusada, CodMotivo); break;
    case T::toRetornoInstrucaoRejeitada:
        m = Procurar(kInstrucaoRejeitada, CodMotivo);
        if (m && !m->descricao) m = Procurar(kEntradaRecusada, CodMotivo);
        break;
    default: return OutrosMotivos(CodMotivo);
    }
    return m ? std::string(m->descricao) : std::string();
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoSofisaItau::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) + CampoTexto(cedente.CodigoTransmissao, 20) +
                 CampoTexto(cedente.Nome, 30) + "637" + CampoTexto("BANCO SOFISA SA", 15) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(294) + "000001");
}

std::string TREVuBancoSofisaItau::GerarRegistroHeader240(int) {
    throw Exception("Não permitido para o layout deste banco.");
}

std::vector<int> TREVuBancoSofisaItau::LargurasRegistroRemessa(TREVuLayoutRemessa ALayout) const {
    if (ALayout == TREVuLayoutRemessa::c240) return {240};
    return {400, 444};
}

void TREVuBancoSofisaItau::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    if (StrToIntDef(Trim(ATitulo.Carteira()), 0) != 109)
        throw Exception("Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4).");
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();

    // Every field is built before the title is touched: a refused field leaves it as it was.
    const std::string diasProtesto = DiasAposVencimento(ATitulo, ATitulo.DataProtesto(), "Dias de protesto");
    const std::string diasMulta = DiasAposVencimento(ATitulo, ATitulo.DataMulta, "Dias de multa");
    std::string instrucao1 = Trim(ATitulo.Instrucao1);
    std::string instrucao2 = Trim(ATitulo.Instrucao2);
    const bool marcarProtesto = diasProtesto != "00" && instrucao1 != "06" && instrucao2 != "06";
    if (marcarProtesto) (instrucao1.empty() ? instrucao1 : instrucao2) = "06";
    const double fatorMulta = ATitulo.MultaValorFixo ? 100.0 : 10000.0;
    const std::string multa =
        CampoNumero(std::to_string(std::llrint(ATitulo.PercentualMulta * fatorMulta)), 13, "Multa");
    const std::string especie = PadLeft(CodigoEspecie(ATitulo.EspecieDoc), 2, ' ').substr(0, 2);

    const std::string linha =
        "1" + std::string(cedente.TipoInscricao == TREVuPessoa::pJuridica ? "02" : "01") +
        CampoNumero(DocumentoValido(cedente.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoTexto(Trim(cedente.CodigoTransmissao), 20) + CampoTexto(ATitulo.SeuNumero, 25) + Zeros(11) +
        CampoNumero(RightStr(ATitulo.NossoNumero(), 13), 13, "Nosso número") + Brancos(3) +
        DefineCodigoMulta(ATitulo) + multa + diasMulta + Brancos(2) + "4" +
        CodigoInstrucao(ATitulo.OcorrenciaOriginal().Tipo) + CampoTexto(ATitulo.NumeroDocumento, 10) +
        FormatDateTime("ddmmyy", ATitulo.Vencimento()) + CampoValor(ATitulo.ValorDocumento(), 13, "Valor do documento") +
        "341" + "00000" + especie + "N" + FormatDateTime("ddmmyy", ATitulo.DataDocumento) +
        CampoNumero(instrucao1, 2, "Instrução 1") + CampoNumero(instrucao2, 2, "Instrução 2") +
        CampoNumero(std::to_string(std::llrint(ATitulo.ValorMoraJuros * 100)), 13, "Juros de mora") +
        campos::DataOuZeros(ATitulo.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(ATitulo.ValorDesconto, 13, "Valor do desconto") + CampoValor(ATitulo.ValorIOF, 13, "Valor do IOF") +
        CampoValor(ATitulo.ValorAbatimento, 13, "Valor do abatimento") + TREVuBancoClass::DefineTipoSacado(ATitulo) +
        CampoNumero(DocumentoValido(sacado.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(sacado.NomeSacado, 40) +
        CampoTexto(sacado.Logradouro + " " + sacado.Numero, 40) + CampoTexto(sacado.Bairro, 12) +
        CampoTexto(OnlyNumber(sacado.CEP), 8) + CampoTexto(sacado.Cidade, 15) + CampoTexto(sacado.UF, 2) +
        CampoTexto(sacado.NomeSacado, 30) + Brancos(10) + diasProtesto + "0" +
        CampoNumero(std::to_string(aRemessa.Count() + 1), 6, "Sequência do registro") +
        ChaveNFeAposRegistro(ATitulo, Zeros(44));

    std::string mensagem;
    if (ATitulo.Mensagem.Count() > 0) {
        mensagem = "20";
        for (int k = 0; k < 5; ++k) mensagem += CampoTexto(k < ATitulo.Mensagem.Count() ? ATitulo.Mensagem[k] : "", 69);
        mensagem += Brancos(47) + CampoNumero(std::to_string(aRemessa.Count() + 2), 6, "Sequência do registro");
    }
    if (marcarProtesto) (Trim(ATitulo.Instrucao1).empty() ? ATitulo.Instrucao1 : ATitulo.Instrucao2) = "06";
    aRemessa.Add(linha);
    if (!mensagem.empty()) aRemessa.Add(mensagem);
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoSofisaItau::LerRetorno400(TStringList& ARetorno) {
    const TRestaurarIdentidade restaurar(*this);
    m_numero = m_numeroCorrespondente;
    if (ARetorno.Count() == 0) throw EREVuBoleto(Boleto().NomeArqRetorno + ": arquivo de retorno vazio");
    ConferirBancoRetorno(campos::Campo(ARetorno[0], 77, 3));
    TREVuCedente& cedente = Cedente();
    const std::string codigoAnterior = cedente.CodigoCedente;
    cedente.CodigoCedente = ARetorno.Count() > 1 ? Trim(campos::Campo(ARetorno[1], 18, 20)) : std::string();
    try {
        TREVuBancoItau::LerRetorno400(ARetorno);
    } catch (...) {
        cedente.CodigoCedente = codigoAnterior;
        throw;
    }
}
