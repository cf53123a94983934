// The rejection reasons Rendimento's and Original's CNAB 400 returns share.

#include "REVuBancoMotivos400.h"

#include <algorithm>

namespace motivos400 {

namespace {

struct TMotivo {
    const char* codigo;
    const char* texto;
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
    {"20", "Campo livre não informado"},
    {"21", "Movimento para título não cadastrado no sistema"},
    {"22", "Título baixado ou liquidado"},
    {"25", "Código de espécie do título inválido"},
    {"26", "Código de ocorrência inválido"},
    {"27", "Valor do título inválido"},
    {"28", "Valor do desconto inválido"},
    {"29", "Valor do abatimento inválido"},
    {"30", "Valor dos juros de mora inválido"},
    {"36", "Valor de permanência (mora) não numérico"},
    {"37", "Data de emissão posterior ao vencimento"},
    {"38", "Número de inscrição do sacado inválido"},
    {"39", "Tipo de inscrição do sacado inválido"},
    {"42", "Título já existente em nossos registros. Nosso número não aceito"},
    {"43", "Título enviado em duplicidade nesse movimento"},
    {"44", "Título zerado ou em branco; ou não numérico na remessa"},
    {"46", "Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"52", "Sacador/Avalista não informado"},
    {"53", "Prazo de vencimento do título excede ao da contratação"},
    {"54", "Banco informado não é nosso correspondente 140-142"},
    {"55", "Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {"56", "Nosso número no correspondente não informado 376-385"},
    {"57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
           "protesto inválido"},
    {"58", "Entradas rejeitadas – reprovado no Represamento para Análise"},
    {"60", "CNPJ/CPF do sacado inválido – título recusado"},
    {"87", "Excede Prazo máximo entre emissão e vencimento"},
    {"AA", "Serviço de cobrança inválido"},
    {"AB", "Serviço de cobrança do título não aceito para o beneficiário"},
    {"AE", "Título não possui abatimento"},
    {"AG", "Movimento não permitido – Título à vista ou contra apresentação"},
    {"AH", "Cancelamento de valores inválidos"},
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
    {"BC", "Análise gerencial – sacado inválido para operação crédito"},
    {"BD", "Análise gerencial – sacado inadimplente"},
    {"BE", "Análise gerencial – sacado difere do exigido"},
    {"BF", "Análise gerencial – vencimento excede prazo da operação de crédito"},
    {"BG", "Análise gerencial – sacado com baixa liquidez"},
    {"BH", "Análise gerencial – sacado excede concentração"},
    {"CC", "Valor de IOF incompatível com a espécie do documento"},
    {"CD", "Efetivação de protesto sem agenda válida"},
    {"CE", "Título não aceito – pessoa física"},
    {"CF", "Excede prazo máximo da entrada ao vencimento"},
    {"CG", "Título não aceito – por análise gerencial"},
    {"CH", "Título em espera – em análise pelo banco"},
    {"CJ", "Análise gerencial – vencimento do título abaixo do prazo"},
    {"CK", "Análise gerencial – vencimento do título acima do prazo"},
    {"CS", "Título rejeitado pela checagem de duplicatas"},
    {"DA", "Análise gerencial – entrada de título descontado com limite cancelado"},
    {"DB", "Análise gerencial – entrada de título descontado com limite vencido"},
    {"DC", "Análise gerencial – cedente com limite cancelado"},
    {"DD", "Análise gerencial – cedente é sacado e teve seu limite cancelado"},
    {"DE", "Análise gerencial – apontamento no Serasa"},
    {"DG", "Endereço sacador/avalista não informado"},
    {"DH", "CEP do sacador/avalista não informado"},
    {"DI", "Cidade do sacador/avalista não informado"},
    {"DJ", "Estado do sacador/avalista inválido ou não informado"},
    {"DM", "Cliente sem código de flash cadastrado no cobrador"},
    {"DN", "Título descontado com prazo zero – recusado"},
    {"DP", "Data de referência menor que a data de emissão do título"},
    {"DT", "Nosso número do correspondente não deve ser informado"},
    {"EB", "HSBC não aceita endereço de sacado com mais de 38 caracteres"},
    {"G1", "Endereço do sacador incompleto (lei 12.039)"},
    {"G2", "Sacador impedido de movimentar"},
    {"G3", "Concentração de cep não permitida"},
    {"G4", "Valor do título não permitido"},
    {"HA", "Serviço e modalidade incompatíveis"},
    {"HB", "Inconsistências entre registros título e sacador"},
    {"HC", "Ocorrência não disponível"},
    {"HD", "Título com aceite"},
    {"HF", "Baixa líquidez do sacado"},
    {"HG", "Sacado informou que não paga boletos"},
    {"HH", "Sacado não confirmou a nota fiscal"},
    {"HI", "Checagem prévia não efetuada"},
    {"HJ", "Sacado desconhece compra e nota fiscal"},
    {"HK", "Compra e nota fiscal canceladas pelo sacado"},
    {"HL", "Concentração além do permitido pela área de crédito"},
    {"HM", "Vencimento acima do permitido pelo área de crédito"},
    {"HN", "Excede o prazo limite da operação"},
    {"IX", "Título de cartão de crédito não aceita instruções"},
    {"JB", "Título de cartão de crédito inválido para o produto"},
    {"JC", "Produto somente para cartão de crédito"},
    {"JH", "CB direta com operação de desconto automático"},
    {"JI", "Espécie de documento incompatível para produto de cartão de crédito"},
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
    {"20", "Campo livre não informado"},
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
    {"44", "Título zerado ou em branco; ou não numérico na remessa"},
    {"51", "Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {"53", "Prazo de vencimento do título excede ao da contratação"},
    {"57", "Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
           "protesto inválido"},
    {"99", "Ocorrência desconhecida na remessa"},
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
    {"DO", "Título em prejuízo"},
    {"JK", "Produto não permite alteração de valor de título"},
    {"JQ", "Título em correspondente – não alterar valor"},
    {"JS", "Título possui descontos/abatimento/mora/multa"},
    {"JT", "Título possui agenda de protesto/devolução"},
};

const char* Procurar(std::span<const TMotivo> tabela, std::string_view codigo) {
    for (const auto& m : tabela)
        if (codigo == m.codigo) return m.texto;
    return nullptr;
}

}  // namespace

const char* Texto(TGrupo grupo, std::string_view codigo) {
    switch (grupo) {
    case TGrupo::EntradaRejeitada: return Procurar(kEntradaRejeitada, codigo);
    case TGrupo::BaixaRejeitada: return Procurar(kBaixaRejeitada, codigo);
    case TGrupo::InstrucaoRejeitada: return Procurar(kInstrucaoRejeitada, codigo);
    }
    return nullptr;
}

bool Listado(std::span<const int> codigos, int codigo) { return std::ranges::find(codigos, codigo) != codigos.end(); }

}  // namespace motivos400
