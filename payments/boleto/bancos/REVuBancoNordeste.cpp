// Banco do Nordeste: identity, the nosso-número digit, barcode and printed fields, the occurrence,
// command and motive tables, and the rules its family (Bic, Bradesco for Sicoob) shares.

#include "payments/boleto/bancos/REVuBancoNordeste.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "payments/boleto/layouts/REVuBancoMotivosBradesco.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <array>

REVU_REGISTRAR_BANCO(TREVuBancoNordeste, cobBancoDoNordeste);

namespace {

using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasNordeste[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {4, Oc::toRetornoAlteracaoUsoCedente, "04-Alteração"},
    {6, Oc::toRetornoLiquidado, "06-Liquidação normal"},
    {7, Oc::toRetornoLiquidadoPorConta, "07-Pagamento por Conta"},
    {8, Oc::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    {9, Oc::toRetornoBaixaSimples, "09-Baixa Simples"},
    {10, Oc::toRetornoBaixaPorProtesto, "10-Devolvido/Protestado"},
    {11, Oc::toRetornoTituloEmSer, "11-Titulo em Ser"},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoBaixaAutomatica, "15-Baixa Automática"},
    {18, Oc::toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Sustar Protesto"},
    {21, Oc::toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, Oc::toRetornoAlteracaoSeuNumero, "22-Alteração de Seu Número"},
    {51, Oc::toRetornoRegistroRecusado, "51-Entrada Rejeitada"},
};

// The texts of the rejection flags, column 280 first.
const char* const kMotivosColuna[] = {
    "01-Falta valor do IOC.",
    "02-Não permite desconto/ abatimento.",
    "03-Código do serviço inválido",
    "04-Novo vencimento igual/ menor que o da entrada.",
    "05-Novo vencimento igual ao do Título.",
    "06-Espécie Documento Inválida.",
    "07-Espécie Documento Inexistente.",
    "08-Tipo Operação Inválida.",
    "09-Tipo Operação Inexistente.",
    "10-Contrato Proibido para esta Carteira.",
    "11-Falta Número do Contrato.",
    "12-Proibido Informar Tipo de Conta.",
    "13-Tipo de Conta do Contrato Inexistente.",
    "14-Dígito de Contrato não confere.",
    "15-Contrato Inexistente.",
    "16-Data de Emissão Inválida.",
    "17-Falta Valor do Título.",
    "18-Vencimento Inválido.",
    "19-Data Vencimento Anterior a Emissão.",
    "20-Falta Vencimento Desconto.",
    "21-Data Desconto Inválida.",
    "22-Data Desconto Posterior ao Vencimento.",
    "23-Falta Valor Desconto.",
    "24-Falta Mora-1-Dia.",
    "25-Banco/Agência Cobrador Inexistente.",
    "26-BCO/AGE Cobrador não Cadastrado.",
    "27-Código Pessoa Inválido.",
    "28-Falta CEP, Banco e Agência Cobrador.",
    "29-Falta Nome Sacado.",
    "30-Falta Endereço.",
    "31-Falta Cidade.",
    "32-Falta Estado.",
    "33-Estado Inválido.",
    "34-Falta CPF/ CGC do Sacado.",
    "35-Falta numeração - Bloquete emitido.",
    "36-Título Pré-Numerado já Existente.",
    "37-Dígito do Título Não Confere.",
    "38-Proibido Protestar.",
    "39-Proibido título pré-numerado p/ Correspondente.",
    "40-Dígito Cliente/ Contrato com Erro.",
    "41-Dígito Nosso Número com Erro.",
    "42-Título Inexistente.",
    "43-Título Liquidado.",
    "44-Título Não Pode Ser Baixado.",
    "45-Valor Nominal Incorreto.",
    "46-Proibido Taxa – Multa p/ Correspondente.",
    "47-Falta Tipo de Conta do Contrato.",
    "48-Tipo de Conta Inexistente.",
    "49-Dígito Contrato Não Confere.",
    "50-Dígito do Título Não Confere.",
    "51-Título Inexistente ou Liquidado.",
    "52-Valor Abatimento Inválido.",
    "53-Data Vencimento Inválida.",
    "54-Estado Inválido.",
    "55-Falta Tipo de Pessoa P/ Alteração de CGC/ CPF.",
    "56-CPF/ CGC com Erro.",
    "57-Data Emissão Inválida.",
    "58-Data Vencimento Desconto Inválida.",
    "59-Aceite Inválido para Espécie Documento.",
    "60-Não Aceite Inválido para Espécie Documento.",
    "61-Banco/ Agência Cobrador Inválido.",
    "62-Limite Operacional Não Cadastrado.",
    "63-Título já em situação de protesto.",
    "64-Proibido alterar vencimento título descontado.",
    "65-Proibido informar nosso número p/ cod. carteira.",
    "66-Falta vencimento desconto-2.",
    "67-Data desconto-2 inválida.",
    "68-Data desconto-2 posterior ao vencimento.",
    "69-Falta valor desconto-2.",
    "70-Data vencimento desconto-2 inválida.",
    "71-IOC maior que valor do título.",
    "72-CEP não pertence ao Estado.",
    "73-Seu número já existente.",
    "74-Moeda Inválida para o tipo de Operação.",
    "75-Moeda inexistente.",
    "76-Nosso número/ dígito com erro.",
    "77-Dias vencidos superior ao prazo de devolução.",
};

// The motive groups of Banco do Nordeste's returns.
const int kAlteracaoRejeitada[] = {1,  4,  5,  8,  15, 16, 17, 18, 24, 26, 27, 28, 29, 30, 31, 32, 33,
                                   34, 38, 39, 40, 42, 46, 48, 53, 54, 57, 58, 60, 79, 80, 85, 88, 91};
const int kBaixadoInstAgencia[] = {0, 14, 15, 16, 20};
const int kBaixadoViaArquivo[] = {0, 10};
const int kBaixaRejeitada[] = {4, 7, 8, 10, 15, 40, 42, 60, 77, 85};
const int kComandoRecusado[] = {1,  2,  4,  5,  7,  8,  10, 15, 16, 17, 18, 20, 21, 22, 24, 28, 29, 30, 31,
                                33, 34, 36, 38, 39, 40, 41, 42, 45, 46, 47, 48, 50, 53, 60, 85, 86, 94};
const auto kDebitoTarifas = [] {
    std::array<int, 103> codigos{};
    std::size_t n = 0;
    for (int c = 2; c <= 107; ++c)
        if (c != 7 && c != 9 && c != 10 && c != 11) codigos[n++] = c;
    codigos[n] = 110;
    return codigos;
}();
const int kDesagendamento[] = {81, 82, 83, 84};
const int kCEPIrregular[] = {48};
const int kLiquidado[] = {0, 15, 42};
const int kPagoDinheiroCheque[] = {0, 15};
const int kOcorrenciasDoSacado[] = {78, 116};
const int kRegistroConfirmado[] = {0,  1,  4,  15, 17, 21, 24, 38, 39, 43, 45, 46, 47, 48,
                                   50, 53, 54, 67, 68, 69, 70, 71, 72, 73, 75, 86, 89, 90};
const int kRegistroRecusado[] = {2,  3,  4,  5,  7,  8,  9,  10, 13, 16, 18, 20, 21, 22, 24, 28, 38,
                                 44, 45, 46, 47, 48, 50, 63, 65, 66, 68, 69, 70, 71, 72, 73, 74, 75};

const nordeste::TGrupoMotivos kGrupos[] = {
    {Oc::toRetornoAlteracaoOutrosDadosRejeitada, kAlteracaoRejeitada},
    {Oc::toRetornoBaixadoInstAgencia, kBaixadoInstAgencia},
    {Oc::toRetornoBaixadoViaArquivo, kBaixadoViaArquivo},
    {Oc::toRetornoBaixaRejeitada, kBaixaRejeitada},
    {Oc::toRetornoComandoRecusado, kComandoRecusado},
    {Oc::toRetornoDebitoTarifas, kDebitoTarifas},
    {Oc::toRetornoDesagendamentoDebitoAutomatico, kDesagendamento},
    {Oc::toRetornoEntradaRejeitaCEPIrregular, kCEPIrregular},
    {Oc::toRetornoLiquidado, kLiquidado},
    {Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, kPagoDinheiroCheque},
    {Oc::toRetornoLiquidadoEmCartorio, kPagoDinheiroCheque},
    {Oc::toRetornoOcorrenciasDoSacado, kOcorrenciasDoSacado},
    {Oc::toRetornoRegistroConfirmado, kRegistroConfirmado},
    {Oc::toRetornoRegistroRecusado, kRegistroRecusado},
};

// Where these banks name the payer "Sacado", Bradesco's texts say "Pagador".
struct TTextoProprio {
    Oc tipo;
    int codigo;
    const char* texto;
};
const TTextoProprio kTextosProprios[] = {
    {Oc::toRetornoDesagendamentoDebitoAutomatico, 83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {Oc::toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
    {Oc::toRetornoOcorrenciasDoSacado, 78, "78-Sacado alega que faturamento e indevido"},
    {Oc::toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
};

struct TComando {
    int codigo;
    Oc tipo;
};
const TComando kComandos[] = {
    {2, Oc::toRemessaBaixar},
    {4, Oc::toRemessaConcederAbatimento},
    {5, Oc::toRemessaCancelarAbatimento},
    {6, Oc::toRemessaAlterarVencimento},
    {8, Oc::toRemessaAlterarNumeroControle},
    {9, Oc::toRemessaProtestar},
    {18, Oc::toRemessaCancelarInstrucaoProtestoBaixa},
    {19, Oc::toRemessaCancelarInstrucaoProtesto},
    {31, Oc::toRemessaOutrasOcorrencias},
};

}  // namespace

// --- The family's shared rules -------------------------------------------------------------------

namespace nordeste {

TREVuTipoOcorrencia TipoRemessa(int codigo) {
    for (const auto& c : kComandos)
        if (c.codigo == codigo) return c.tipo;
    return Oc::toRemessaRegistrar;
}

std::string CodigoRemessa(TREVuTipoOcorrencia tipo) {
    for (const auto& c : kComandos)
        if (c.tipo == tipo) return PadLeft(std::to_string(c.codigo), 2, '0');
    return "01";
}

std::string CodigoEspecie(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"},
    };
    const std::string sigla = Trim(especie);
    for (const auto& [s, codigo] : kEspecies)
        if (sigla == s) return codigo;
    return {};
}

std::string Instrucoes(TREVuTitulo& ATitulo, const std::string& codigoRemessa) {
    const TREVuTitulo& t = ATitulo;
    if (campos::DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento())
        return "06" + CampoNumero(std::to_string(campos::DiasEntre(t.Vencimento(), t.DataProtesto())), 2,
                                  "Dias de protesto");
    if (codigoRemessa == "31") return "9999";
    return CampoNumero(Trim(t.Instrucao1), 2, "Instrução 1") + CampoNumero(Trim(t.Instrucao2), 2, "Instrução 2");
}

std::string CampoTextoLimitado(std::string_view texto, int largura, std::string_view campo) {
    const std::string limpo = TextoRemessa(texto);
    if (Length(limpo) > largura)
        throw EREVuBoleto(std::string(campo) + " não cabe em " + std::to_string(largura) + " posições: \"" + limpo +
                          "\"");
    return PadRight(limpo, largura, ' ');
}

void LerMotivos400(const campos::TRegistroRetorno& d, TREVuTitulo& t, int ocorrencia, TREVuBancoClass& layout) {
    auto adicionar = [&](const std::string& codigo, const std::string& descricao) {
        t.MotivoRejeicaoComando.Add(codigo);
        t.DescricaoMotivoRejeicaoComando.Add(descricao);
    };
    if (ocorrencia == 19) {
        const std::string confirmacao = d.Campo(295, 1);
        adicionar(confirmacao, confirmacao == "A" ? "A - Aceito" : "D - Desprezado");
        return;
    }
    const bool sempre = ocorrencia == 2 || ocorrencia == 6 || ocorrencia == 9 || ocorrencia == 10 || ocorrencia == 15 ||
                        ocorrencia == 17;
    for (int k = 0; k < 5; ++k) {
        const int motivo = static_cast<int>(d.Numero(319 + 2 * k, 2, "motivo da ocorrência"));
        if (motivo != 0 || (k == 0 && sempre))
            adicionar(PadLeft(std::to_string(motivo), 2, '0'),
                      layout.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, motivo));
        else if (k == 0)
            adicionar("00", "Sem Motivo");
    }
}

std::span<const TGrupoMotivos> GruposMotivos() { return kGrupos; }

std::string TextoMotivo(std::span<const TGrupoMotivos> grupos, TREVuTipoOcorrencia tipo, int codigo,
                        std::string_view banco) {
    for (const auto& g : grupos) {
        if (g.tipo != tipo) continue;
        if (std::find(g.codigos.begin(), g.codigos.end(), codigo) == g.codigos.end()) break;
        for (const auto& p : kTextosProprios)
            if (p.tipo == tipo && p.codigo == codigo) return p.texto;
        const char* texto = MotivoBradesco(tipo, std::to_string(codigo));
        if (!texto) break;
        if (banco.empty()) return texto;
        return StringReplace(StringReplace(texto, "Bradesco Expresso", banco, rfReplaceAll), "Bradesco", banco,
                             rfReplaceAll);
    }
    return OutrosMotivos(codigo);
}

}  // namespace nordeste

// --- Identity and codes --------------------------------------------------------------------------

TREVuBancoNordeste::TREVuBancoNordeste(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 3;
    m_nome = "Banco do Nordeste";
    m_numero = 4;
    m_tamanhoMaximoNossoNum = 7;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoNordeste::CarteiraToTipoOperacao(const std::string& Carteira) {
    static const std::pair<const char*, const char*> kTipos[] = {
        {"01", "21"}, {"02", "41"}, {"04", "21"}, {"05", "41"}, {"06", "31"}, {"I", "51"},
    };
    for (const auto& [carteira, tipo] : kTipos)
        if (Carteira == carteira) return tipo;
    return Carteira;
}

std::string TREVuBancoNordeste::MotivoRejeicaoColuna(int Coluna) {
    if (Coluna < 280 || Coluna > 356) return {};
    return kMotivosColuna[Coluna - 280];
}

std::string TREVuBancoNordeste::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoModulo11(RestoModulo11(ATitulo.NossoNumero(), 2, 8), "0");
}

std::string TREVuBancoNordeste::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasNordeste, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

TREVuTipoOcorrencia TREVuBancoNordeste::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasNordeste, CodOcorrencia);
}

std::string TREVuBancoNordeste::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasNordeste, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoNordeste::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    return nordeste::TextoMotivo(kGrupos, TipoOcorrencia, CodMotivo);
}

TREVuTipoOcorrencia TREVuBancoNordeste::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    return nordeste::TipoRemessa(CodOcorrencia);
}

std::string TREVuBancoNordeste::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return MontarCodigoBarrasCampoLivre(
        ATitulo, CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") + CampoNumero(OnlyNumber(c.Conta()), 7, "Conta") +
                     CampoNumero(c.ContaDigito, 1, "Dígito da conta") + ATitulo.NossoNumero() +
                     CalcularDigitoVerificador(ATitulo) +
                     CampoNumero(CarteiraToTipoOperacao(ATitulo.Carteira()), 2, "Tipo de operação da carteira") +
                     "000");
}

std::string TREVuBancoNordeste::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoNordeste::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + " / " + c.Conta() + "-" + c.ContaDigito;
}

std::string TREVuBancoNordeste::MontarCampoCarteira(TREVuTitulo& ATitulo) {
    return CarteiraToTipoOperacao(ATitulo.Carteira());
}
