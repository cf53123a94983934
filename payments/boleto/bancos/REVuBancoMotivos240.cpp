// The motive texts of the common CNAB 240 return layout.

#include "REVuBancoMotivos240.h"

namespace motivos240 {

const char* TextoDe(std::span<const TTexto> tabela, int codigo) {
    for (const auto& t : tabela)
        if (t.codigo == codigo) return t.texto;
    return nullptr;
}

namespace {

const TTexto kRegistro[] = {
    {1, "Código do Banco Inválido"},
    {2, "Código do Registro Detalhe Inválido"},
    {3, "Código do Segmento Inválido"},
    {4, "Código de Movimento Não Permitido para Carteira"},
    {5, "Código de Movimento Inválido"},
    {6, "Tipo/Número de Inscrição do Beneficiário Inválidos"},
    {7, "Agência/Conta/DV Inválido"},
    {8, "Nosso Número Inválido"},
    {9, "Nosso Número Duplicado"},
    {10, "Carteira Inválida"},
    {11, "Forma de Cadastramento do Título Inválido"},
    {12, "Tipo de Documento Inválido"},
    {13, "Identificação da Emissão do Boleto Inválida"},
    {14, "Identificação da Distribuição do Boleto Inválida"},
    {15, "Características da Cobrança Incompatíveis"},
    {16, "Data de Vencimento Inválida"},
    {17, "Data de Vencimento Anterior a Data de Emissão"},
    {18, "Vencimento Fora do Prazo de Operação"},
    {19, "Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"},
    {20, "Valor do Título Inválido"},
    {21, "Espécie do Título Inválida"},
    {22, "Espécie do Título Não Permitida para a Carteira"},
    {23, "Aceite Inválido"},
    {24, "Data da Emissão Inválida"},
    {25, "Data da Emissão Posterior a Data de Entrada"},
    {26, "Código de Juros de Mora Inválido"},
    {27, "Valor/Taxa de Juros de Mora Inválido"},
    {28, "Código do Desconto Inválido"},
    {29, "Valor do Desconto Maior ou Igual ao Valor do Título"},
    {30, "Desconto a Conceder Não Confere"},
    {31, "Concessão de Desconto - Já Existe Desconto Anterior"},
    {32, "Valor do IOF Inválido"},
    {33, "Valor do Abatimento Inválido"},
    {34, "Valor do Abatimento Maior ou Igual ao Valor do Título"},
    {35, "Valor a Conceder Não Confere"},
    {36, "Concessão de Abatimento - Já Existe Abatimento Anterior"},
    {37, "Código para Protesto Inválido"},
    {38, "Prazo para Protesto Inválido"},
    {39, "Pedido de Protesto Não Permitido para o Título"},
    {40, "Título com Ordem de Protesto Emitida"},
    {41, "Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"},
    {42, "Código para Baixa/Devolução Inválido"},
    {43, "Prazo para Baixa/Devolução Inválido"},
    {44, "Código da Moeda Inválido"},
    {45, "Nome do Pagador Não Informado"},
    {46, "Tipo/Número de Inscrição do Pagador Inválidos"},
    {47, "Endereço do Pagador Não Informado"},
    {48, "CEP Inválido"},
    {49, "CEP Sem Praça de Cobrança (Não Localizado)"},
    {50, "CEP Referente a um Banco Correspondente"},
    {51, "CEP incompatível com a Unidade da Federação"},
    {52, "Unidade da Federação Inválida"},
    {53, "Tipo/Número de Inscrição do Sacador/Avalista Inválidos"},
    {54, "Sacador/Avalista Não Informado"},
    {55, "Nosso número no Banco Correspondente Não Informado"},
    {56, "Código do Banco Correspondente Não Informado"},
    {57, "Código da Multa Inválido"},
    {58, "Data da Multa Inválida"},
    {59, "Valor/Percentual da Multa Inválido"},
    {60, "Movimento para Título Não Cadastrado"},
    {61, "Alteração da Agência Cobradora/DV Inválida"},
    {62, "Tipo de Impressão Inválido"},
    {63, "Entrada para Título já Cadastrado"},
    {64, "Número da Linha Inválido"},
    {65, "Código do Banco para Débito Inválido"},
    {66, "Agência/Conta/DV para Débito Inválido"},
    {67, "Dados para Débito incompatível com a Identificação da Emissão do Boleto"},
    {68, "Débito Automático Agendado"},
    {69, "Débito Não Agendado - Erro nos Dados da Remessa"},
    {70, "Débito Não Agendado - Pagador Não Consta do Cadastro de Autorizante"},
    {71, "Débito Não Agendado - Beneficiário Não Autorizado pelo Pagador"},
    {72, "Débito Não Agendado - Beneficiário Não Participa da Modalidade Débito Automático"},
    {73, "Débito Não Agendado - Código de Moeda Diferente de Real (R$)"},
    {74, "Débito Não Agendado - Data Vencimento Inválida"},
    {75, "Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"},
    {76, "Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"},
    {77, "Transferência para Desconto Não Permitida para a Carteira do Título"},
    {78, "Data Inferior ou Igual ao Vencimento para Débito Automático"},
    {79, "Data Juros de Mora Inválido"},
    {80, "Data do Desconto Inválida"},
    {81, "Tentativas de Débito Esgotadas - Baixado"},
    {82, "Tentativas de Débito Esgotadas - Pendente"},
    {83, "Limite Excedido"},
    {84, "Número Autorização Inexistente"},
    {85, "Título com Pagamento Vinculado"},
    {86, "Seu Número Inválido"},
    {87, "e-mail/SMS enviado"},
    {88, "e-mail Lido"},
    {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"},
    {90, "e-mail devolvido - caixa postal cheia"},
    {91, "e-mail/número do celular do Pagador não informado"},
    {92, "Pagador optante por Boleto Eletrônico - e-mail não enviado"},
    {93, "Código para emissão de boleto não permite envio de e-mail"},
    {94, "Código da Carteira inválido para envio de e-mail"},
    {95, "Contrato não permite o envio de e-mail"},
};


// Settlement and write-off channels.
const TTexto kLiquidacao[] = {
    {1, "Por Saldo"},
    {2, "Por Conta"},
    {3, "Liquidação no Guichê de Caixa em Dinheiro"},
    {4, "Compensação Eletrônica"},
    {5, "Compensação Convencional"},
    {6, "Por Meio Eletrônico"},
    {7, "Após Feriado Local"},
    {8, "Em Cartório"},
    {9, "Comandada Banco"},
    {10, "Comandada Cliente Arquivo"},
    {11, "Comandada Cliente On-line"},
    {12, "Decurso Prazo - Cliente"},
    {13, "Decurso Prazo - Banco"},
    {14, "Protestado"},
    {15, "Título Excluído"},
    {30, "Liquidação no Guichê de Caixa em Cheque"},
    {31, "Liquidação em Banco Correspondente"},
    {32, "Liquidação Terminal de Auto-Atendimento"},
    {33, "Liquidação na Internet (Home banking)"},
    {34, "Liquidado Office Banking"},
    {35, "Liquidado Correspondente em Dinheiro"},
    {36, "Liquidado Correspondente em Cheque"},
    {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
};

// Tariff motives.
const TTexto kTarifa[] = {
    {1, "Tarifa de Extrato de Posição"},
    {2, "Tarifa de Manutenção de Título Vencido"},
    {3, "Tarifa de Sustação"},
    {4, "Tarifa de Protesto"},
    {5, "Tarifa de Outras Instruções"},
    {6, "Tarifa de Outras Ocorrências"},
    {7, "Tarifa de Envio de Duplicata ao Pagador"},
    {8, "Custas de Protesto"},
    {9, "Custas de Sustação de Protesto"},
    {10, "Custas de Cartório Distribuidor"},
    {11, "Custas de Edital"},
    {12, "Tarifa Sobre Devolução de Título Vencido"},
    {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
    {14, "Tarifa Sobre Reapresentação Automática"},
    {15, "Tarifa Sobre Rateio de Crédito"},
    {16, "Tarifa Sobre Informações Via Fax"},
    {17, "Tarifa Sobre Prorrogação de Vencimento"},
    {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
    {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
    {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
};


}  // namespace

const char* Registro(int codigo) { return TextoDe(kRegistro, codigo); }
const char* Liquidacao(int codigo) { return TextoDe(kLiquidacao, codigo); }
const char* Tarifa(int codigo) { return TextoDe(kTarifa, codigo); }

}  // namespace motivos240
