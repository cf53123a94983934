#include "payments/boleto/bancos/REVuBancoSafra.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>
#include <cstdio>
#include <set>

REVU_REGISTRAR_BANCO(TREVuBancoSafra, cobBancoSafra);

namespace {

using T = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasSafra[] = {
    {2, T::toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, T::toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    {4, T::toRetornoTransferenciaCarteiraEntrada, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, T::toRetornoTransferenciaCarteiraBaixa, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, T::toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, T::toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
    {9, T::toRetornoBaixaAutomatica, "09-BAIXADO AUTOMATICAMENTE"},
    {10, T::toRetornoBaixadoInstAgencia, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, T::toRetornoTituloEmSer, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, T::toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, T::toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, T::toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, T::toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, T::toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, T::toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERO MANUAL"},
    {18, T::toRetornoAlteracaoUsoCedente, "18-ALTERACAO DE USO DO CEDENTE"},
    {19, T::toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, T::toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, T::toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, T::toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, T::toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, T::toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, T::toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
    {44, T::toRetornoDebitoDiretoAutorizado, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, T::toRetornoDebitoDiretoNaoAutorizado, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, T::toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
    {52, T::toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSAO"},
    {53, T::toRetornoAlteracaoEspecie, "53-ACERTO DE COD ESPECIE DOCTO"},
    {54, T::toRetornoAlteracaoSeuNumero, "54-ALTERACAO DE SEU NUMERO"},
    {60, T::toRetornoEqualizacaoVendor, "60-EQUALIZACAO VENDOR"},
    {77, T::toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"},
};

// Safra's rejection motives as the bank words them. Its files through Bradesco give each code the
// same meaning in mixed case without accents (MotivoSafra), so the table is kept once.
struct TMotivoSafra {
    int codigo;
    const char* texto;
};

const TMotivoSafra kMotivos[] = {
    {1, "MOEDA INVÁLIDA"},
    {2, "MOEDA INVÁLIDA PARA A CARTEIRA"},
    {3, "CARTEIRA INVÁLIDA"},
    {4, "CÓDIGO DE OCORRÊNCIA INVÁLIDO"},
    {5, "CÓDIGO DE OCORRÊNCIA NÃO PERMITIDO PARA A CARTEIRA"},
    {6, "AGÊNCIA INVÁLIDA"},
    {7, "CONTA CORRENTE INVÁLIDA"},
    {8, "VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO"},
    {9, "VALOR DO DESCONTO INVÁLIDO"},
    {10, "DATA DE DESCONTO INVÁLIDA"},
    {11, "NOSSO NÚMERO FORA DA FAIXA"},
    {12, "NOSSO NÚMERO JÁ EXISTENTE"},
    {13, "CEP FORA DE FAIXA DA CIDADE"},
    {14, "CEP NÃO NUMÉRICO"},
    {15, "CEP INVÁLIDO"},
    {16, "CEP NÃO CONSTA NA TABELA SAFRA"},
    {17, "CEP NÃO CONSTA NA TABELA BANCO CORRESPONDENTE"},
    {18, "UF INVÁLIDA"},
    {19, "CIDADE NÃO INFORMADA"},
    {20, "PRIMEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {21, "SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {22, "SEGUNDA INSTR. (10) E TERCEIRA INSTR. INVÁLIDA"},
    {23, "TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
    {24, "NOME DO SACADO NÃO INFORMADO"},
    {25, "ENDEREÇO DO SACADO NÃO INFORMADO"},
    {26, "TIPO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
    {27, "CNPJ/CPF DO SACADO INVÁLIDO"},
    {28, "NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, "NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {30, "VALOR DO ABATIMENTO INVÁLIDO"},
    {31, "DATA DO ABATIMENTO INVÁLIDA"},
    {32, "VALOR DO IOF INVÁLIDO"},
    {33, "DATA DE VENCIMENTO INVÁLIDA"},
    {34, "DATA DE VENCIMENTO ANTERIOR À DATA DE EMISSÃO"},
    {35, "DATA DE EMISSÃO INVÁLIDA"},
    {36, "PRAZO DE VENCIMENTO SUPERIOR AO PERMITIDO"},
    {37, "ESPÉCIE DE DOCUMENTO INVÁLIDA"},
    {38, "ACEITE INVÁLIDO"},
    {39, "SEU NÚMERO NÃO INFORMADO"},
    {40, "NÚMERO DO DOCUMENTO INVÁLIDO"},
    {41, "CÓDIGO DO BANCO INVÁLIDO"},
    {42, "TÍTULO NÃO CADASTRADO"},
    {43, "TÍTULO JÁ BAIXADO"},
    {44, "VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO"},
    {45, "VALOR DO TÍTULO ACIMA DO LIMITE"},
    {46, "VALOR DOS JUROS INVÁLIDO"},
    {47, "DATA DOS JUROS INVÁLIDA"},
    {48, "VALOR DA MULTA INVÁLIDO"},
    {49, "DATA DA MULTA INVÁLIDA"},
    {50, "PERCENTUAL DA MULTA INVÁLIDO"},
    {51, "PRAZO DE PROTESTO INVÁLIDO"},
    {52, "PEDIDO DE PROTESTO NÃO PERMITIDO PARA O TÍTULO"},
    {53, "TÍTULO COM ORDEM DE PROTESTO EMITIDA"},
    {54, "PEDIDO DE SUSTAÇÃO PARA TÍTULO SEM PROTESTO"},
    {55, "PRAZO DE BAIXA INVÁLIDO"},
    {56, "DATA DE BAIXA INVÁLIDA"},
    {57, "CÓDIGO DO CEDENTE INVÁLIDO"},
    {58, "CEDENTE NÃO CADASTRADO"},
    {59, "CONTA DO CEDENTE ENCERRADA"},
    {60, "MOVIMENTO PARA TÍTULO NÃO CADASTRADO"},
    {61, "ALTERAÇÃO DE VENCIMENTO NÃO PERMITIDA"},
    {62, "ALTERAÇÃO DE VALOR NÃO PERMITIDA"},
    {63, "ABATIMENTO JÁ CONCEDIDO"},
    {64, "ABATIMENTO INEXISTENTE PARA CANCELAR"},
    {65, "OPERAÇÃO / Título JÁ EXISTENTE"},
    {66, "NOME DO SACADOR AVALISTA NÃO INFORMADO"},
    {67, "CNPJ/CPF DO SACADOR AVALISTA INVÁLIDO"},
    {68, "TIPO DE INSCRIÇÃO DO SACADOR AVALISTA INVÁLIDO"},
    {69, "BAIRRO DO SACADO NÃO INFORMADO"},
    {70, "CÓDIGO DE MORA INVÁLIDO"},
    {71, "CÓDIGO DE DESCONTO INVÁLIDO"},
    {72, "CÓDIGO DE MULTA INVÁLIDO"},
    {73, "DATA DE OCORRÊNCIA INVÁLIDA"},
    {74, "REGISTRO EM DUPLICIDADE NO ARQUIVO"},
    {75, "QUANTIDADE DE REGISTROS DO LOTE INVÁLIDA"},
    {76, "NÚMERO DO LOTE INVÁLIDO"},
    {77, "TIPO DE REGISTRO INVÁLIDO"},
    {78, "SEGMENTO DO REGISTRO INVÁLIDO"},
    {79, "NÚMERO SEQUENCIAL DO REGISTRO INVÁLIDO"},
    {80, "DATA DE GRAVAÇÃO DO ARQUIVO INVÁLIDA"},
    {81, "NÚMERO DA REMESSA INVÁLIDO"},
    {82, "ARQUIVO SEM REGISTRO HEADER"},
    {83, "ARQUIVO SEM REGISTRO TRAILER"},
    {84, "TÍTULO EM CARTÓRIO"},
    {85, "TÍTULO JÁ LIQUIDADO"},
    {86, "ABATIMENTO MAIOR QUE VALOR DO TÍTULO"},
    {87, "DESCONTO MAIOR QUE VALOR DO TÍTULO"},
    {88, "MODALIDADE DE COBRANÇA INVÁLIDA"},
    {89, "TIPO DE EMISSÃO INVÁLIDO"},
    {90, "TIPO DE DISTRIBUIÇÃO INVÁLIDO"},
    {91, "E-MAIL DO SACADO INVÁLIDO"},
    {92, "TÍTULO DDA NÃO ACEITO PELO SACADO"},
    {93, "TÍTULO RECUSADO PELA CIP"},
    {94, "CÓDIGO DE BAIXA/DEVOLUÇÃO INVÁLIDO"},
    {95, "TRANSFERÊNCIA DE CARTEIRA NÃO PERMITIDA"},
    {96, "VALOR MÍNIMO DE PAGAMENTO INVÁLIDO"},
    {97, "VALOR MÁXIMO DE PAGAMENTO INVÁLIDO"},
    {98, "PCB DO TFC DIVERGEM DA PCB DO COB"},
    {99, "INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {115, "ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

// The words the correspondent's wording keeps in lower case between others, and the acronyms it
// keeps in capitals.
const std::set<std::string> kMinusculas = {"A",  "AO", "AS", "DA", "DAS", "DE", "DO", "DOS", "E",
                                           "EM", "NA", "NO", "O",  "OU", "QUE", "COM", "POR", "PELA", "PELO"};
const std::set<std::string> kSiglas = {"CEP", "CPF", "CNPJ", "UF", "IOF", "DDA", "CIP", "PCB", "TFC", "COB"};

// "CEP NÃO CONSTA NA TABELA SAFRA" in the correspondent's mixed case without accents: "CEP Nao
// Consta na Tabela Safra".
std::string CaixaMista(const std::string& texto) {
    const std::string plano = RemoverAcentosRemessa(texto);
    std::string saida;
    std::size_t i = 0;
    bool primeira = true;
    while (i < plano.size()) {
        if (!std::isalpha(static_cast<unsigned char>(plano[i]))) {
            saida += plano[i++];
            continue;
        }
        std::size_t fim = i;
        while (fim < plano.size() && std::isalpha(static_cast<unsigned char>(plano[fim]))) ++fim;
        const std::string palavra = UpperCase(plano.substr(i, fim - i));
        const bool sozinha = (i == 0 || plano[i - 1] == ' ') && (fim == plano.size() || plano[fim] == ' ');
        if (kSiglas.count(palavra)) saida += palavra;
        else if (!primeira && sozinha && kMinusculas.count(palavra)) saida += LowerCase(palavra);
        else saida += palavra.substr(0, 1) + LowerCase(palavra.substr(1));
        primeira = false;
        i = fim;
    }
    return saida;
}

std::string Zerado3(int codigo) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%03d", codigo);
    return texto;
}

}  // namespace

std::string MotivoSafra(int codigo, bool correspondente) {
    for (const auto& m : kMotivos) {
        if (m.codigo != codigo) continue;
        // The bank's own files set the codes from 13 on apart with blanks around the dash.
        if (correspondente) return Zerado3(codigo) + "-" + CaixaMista(m.texto);
        return Zerado3(codigo) + (codigo <= 12 ? "-" : " - ") + m.texto;
    }
    return Zerado3(codigo) + " - Outros Motivos";
}

TREVuBancoSafra::TREVuBancoSafra(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 7;
    m_nome = "Banco Safra";
    m_numero = 422;
    m_tamanhoAgencia = 5;
    m_tamanhoConta = 8;
    m_tamanhoCarteira = 1;
    m_tamanhoMaximoNossoNum = 9;
    m_layoutVersaoArquivo = 87;
    m_layoutVersaoLote = 45;
}

// --- Nosso número and barcode --------------------------------------------------------------------

std::string TREVuBancoSafra::MontarBaseDigitoNossoNumero(TREVuTitulo& ATitulo) { return ATitulo.NossoNumero(); }

std::string TREVuBancoSafra::DefineDigitoNossoNumero() {
    const int resto = Modulo().ModuloFinal();
    if (resto == 0) return "1";
    if (resto == 1) return "0";
    return std::to_string(11 - resto);
}

std::string TREVuBancoSafra::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return "7" + CampoNumero(RightStr(c.Agencia(), 5), 5, "Agência") + CampoNumero(Trim(c.Conta()), 8, "Conta") +
           CampoNumero(c.ContaDigito, 1, "Dígito da conta") +
           CampoNumero(RightStr(ATitulo.NossoNumero(), 9), 9, "Nosso Número") + "2";
}

std::string TREVuBancoSafra::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return PadLeft(RightStr(ATitulo.NossoNumero(), 9), 9, '0');
}

std::string TREVuBancoSafra::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return PadLeft(RightStr(c.Agencia(), 5), 5, '0') + " / " + PadLeft(c.Conta(), 8, '0') +
           PadLeft(c.ContaDigito, 1, '0');
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoSafra::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasSafra, CodOcorrencia);
}

std::string TREVuBancoSafra::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasSafra, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoSafra::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return OcorrenciaDoCodigo(kOcorrenciasSafra, StrToInt(TipoOcorrenciaToCod(TipoOcorrencia)))->descricao;
}

std::string TREVuBancoSafra::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    if (TipoOcorrencia != T::toRetornoRegistroRecusado) return {};
    return MotivoSafra(CodMotivo, false);
}

TREVuTipoOcorrencia TREVuBancoSafra::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return T::toRemessaBaixar;
    case 4: return T::toRemessaConcederAbatimento;
    case 5: return T::toRemessaCancelarAbatimento;
    case 6: return T::toRemessaAlterarVencimento;
    case 7: return T::toRemessaAlterarExclusivoCliente;
    case 8: return T::toRemessaAlterarNumeroControle;
    case 9: return T::toRemessaProtestar;
    case 10: return T::toRemessaNaoProtestar;
    case 11: return T::toRemessaNaoCobrarJurosMora;
    case 16: return T::toRemessaCobrarJurosMora;
    case 31: return T::toRemessaAlterarValorTitulo;
    default: return T::toRemessaRegistrar;
    }
}
