// Banco Rendimento: identity, the code tables, the CNAB 400 remittance (detail and message record)
// and the CNAB 400 return.

#include "payments/boleto/bancos/REVuBancoRendimento.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"
#include "payments/boleto/bancos/REVuBancoSisprime.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

REVU_REGISTRAR_BANCO(TREVuBancoRendimento, cobBancoRendimento);

namespace {

using campos::Brancos;
using campos::Data6;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using motivos240::TextoDe;
using motivos240::TTexto;
using Oc = TREVuTipoOcorrencia;

const TOcorrenciaRetorno kOcorrenciasRendimento[] = {
    {2, Oc::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, Oc::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, Oc::toRetornoLiquidado, "06-Liquidacao Normal"},
    {7, Oc::toRetornoLiquidadoParcialmente, ""},
    {9, Oc::toRetornoBaixaAutomatica, "09-Baixa Automática"},
    {10, Oc::toRetornoBaixadoInstAgencia, "10-Baixa por ter sido liquidado"},
    {11, Oc::toRetornoTituloEmSer, ""},
    {12, Oc::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
    {13, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {15, Oc::toRetornoLiquidadoEmCartorio, "15-Baixa Rejeitada"},
    {16, Oc::toRetornoBaixadoFrancoPagamento, "16-Instrução Rejeitada"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
    {20, Oc::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
    {23, Oc::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
    {40, Oc::toRetornoBaixaPorProtesto, "40-Tarifa de Entrada (debitada na Liquidação) "},
    {41, Oc::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    {42, Oc::toRetornoRetiradoDeCartorio, ""},
    {43, Oc::toRetornoDespesasProtesto, "43-Baixado por ter sido protestado"},
};

// The reasons the bank lists under each of its three occurrences of refusal.
const TTexto kEntradaRejeitada[] = {
    {3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {4, "04-Sigla do Estado inválida"},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {6, "06-Código do Banco inválido"},
    {8, "08-Nome do sacado não informado"},
    {10, "10-Logradouro não informado "},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Campo livre não informado"},
    {21, "21-Movimento para título não cadastrado no sistema"},
    {22, "22-Título baixado ou liquidado"},
    {25, "25-Código de espécie do título inválido"},
    {26, "26-Código de ocorrência inválido"},
    {27, "27-Valor do título inválido"},
    {28, "28-Valor do desconto inválido"},
    {29, "29-Valor do abatimento inválido"},
    {30, "30-Valor dos juros de mora inválido"},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Data de emissão posterior ao vencimento"},
    {38, "38-Número de inscrição do sacado inválido"},
    {39, "39-Tipo de inscrição do sacado inválido"},
    {42, "42-Título já existente em nossos registros. Nosso número não aceito"},
    {43, "43-Título enviado em duplicidade nesse movimento"},
    {44, "44-Título zerado ou em branco; ou não numérico na remessa"},
    {46, "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {52, "52-Sacador/Avalista não informado"},
    {53, "53-Prazo de vencimento do título excede ao da contratação"},
    {54, "54-Banco informado não é nosso correspondente 140-142"},
    {55, "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {56, "56-Nosso número no correspondente não informado 376-385"},
    {57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
         "protesto inválido"},
    {58, "58-Entradas rejeitadas – reprovado no Represamento para Análise"},
    {60, "60-CNPJ/CPF do sacado inválido – título recusado"},
    {87, "87-Excede Prazo máximo entre emissão e vencimento"},
};

const TTexto kBaixaRejeitada[] = {
    {5, "05-Solicitação de baixa para título já baixado ou liquidado"},
    {6, "06-Solicitação de baixa para título não registrado no sistema"},
    {8, "08-Solicitação de baixa para título em float"},
};

const TTexto kInstrucaoRejeitada[] = {
    {4, "04-Data de vencimento não numérica ou inválida"},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Campo livre não informado"},
    {21, "21-Título não registrado no sistema"},
    {22, "22-Título baixado ou liquidado"},
    {26, "26-Espécie de documento inválida "},
    {27, "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {28, "28-Título tem instrução de cartório ativa"},
    {29, "29-Título não tem instrução de carteira ativa"},
    {30, "30-Existe instrução de não protestar, ativa para o título"},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Título Descontado – Instrução não permitida para a carteira"},
    {38, "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {39, "39-Título em cartório"},
    {40, "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {44, "44-Título zerado ou em branco; ou não numérico na remessa "},
    {51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {53, "53-Prazo de vencimento do título excede ao da contratação"},
    {57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
         "protesto inválido"},
    {99, "99-Ocorrência desconhecida na remessa"},
};

// The species code of the trimmed species; another species is written in the field's two positions.
std::string EspecieRendimento(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"}, {"ND", "11"}, {"DS", "12"}, {"OU", "99"},
    };
    const std::string sigla = Trim(especie);
    for (const auto& [s, codigo] : kEspecies)
        if (sigla == s) return codigo;
    return CampoTexto(sigla, 2);
}

// The fine as a percentage: a fixed fine is turned into its share of the amount.
double PercentualMulta(const TREVuTitulo& t) {
    if (!t.MultaValorFixo) return t.PercentualMulta;
    const double valor = t.ValorDocumento().ToDouble();
    return valor == 0 ? 0 : t.PercentualMulta / valor * 100;
}

}  // namespace

TREVuBancoRendimento::TREVuBancoRendimento(TREVuBanco& owner) : TREVuBancoUniprime(owner) {
    m_digito = 2;
    m_nome = "RENDIMENTO";
    m_numero = 633;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 4;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoRendimento::CodOcorrenciaToTipo(int CodOcorrencia) {
    return TipoDaOcorrencia(kOcorrenciasRendimento, CodOcorrencia);
}

std::string TREVuBancoRendimento::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    const std::string codigo = CodigoDaOcorrencia(kOcorrenciasRendimento, TipoOcorrencia);
    return codigo.empty() ? "02" : codigo;
}

std::string TREVuBancoRendimento::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const TOcorrenciaRetorno* o = OcorrenciaDoCodigo(kOcorrenciasRendimento, StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0));
    return o ? o->descricao : std::string();
}

std::string TREVuBancoRendimento::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    const char* texto = nullptr;
    if (TipoOcorrencia == Oc::toRetornoRegistroRecusado) texto = TextoDe(kEntradaRejeitada, CodMotivo);
    else if (TipoOcorrencia == Oc::toRetornoLiquidadoEmCartorio) texto = TextoDe(kBaixaRejeitada, CodMotivo);
    else if (TipoOcorrencia == Oc::toRetornoBaixadoFrancoPagamento) texto = TextoDe(kInstrucaoRejeitada, CodMotivo);
    else return {};
    return texto ? texto : PadLeft(IntToStr(CodMotivo), 3, '0') + " - Outros Motivos";
}

TREVuTipoOcorrencia TREVuBancoRendimento::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 10: return Oc::toRemessaNaoProtestar;
    case 18: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    case 47: return Oc::toRemessaAlterarValorTitulo;
    default: return TipoComandoBasico400(CodOcorrencia);
    }
}

// --- CNAB 400 remittance ---------------------------------------------------------------------------

void TREVuBancoRendimento::GerarRegistroHeader400(int, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                 CampoNumero(Trim(c.CodigoCedente), 14, "Código do cedente") + Brancos(6) + CampoTexto(c.Nome, 30) +
                 "633" + CampoTexto(m_nome, 15) + FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(294) +
                 "000001");
}

void TREVuBancoRendimento::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string tipoSacado =
        s.Pessoa == TREVuPessoa::pFisica ? "01" : s.Pessoa == TREVuPessoa::pJuridica ? "02" : "04";
    const bool protesto = DataDefinida(t.DataProtesto()) && t.DataProtesto() > t.Vencimento();
    const long long diasProtesto = protesto ? campos::DiasEntre(t.Vencimento(), t.DataProtesto()) : 0;
    // The record has no position for the nosso número, the account or the carteira: they are not
    // sent (positions 63-73 are zeros), nor is the first message line.
    const int antes = aRemessa.Count();
    aRemessa.Add(
        "1" + tipoSacado + CampoNumero(LetrasEDigitosMaiusculos(c.CNPJCPF()), 14, "CNPJ/CPF do beneficiário") +
        CampoNumero(Trim(c.CodigoCedente), 14, "Código do cedente") + Brancos(31) + Zeros(11) + Brancos(16) +
        (t.PercentualMulta > 0 ? "2" : "0") + CampoDecimal(PercentualMulta(t) * 100, 13, "Percentual de multa") + "01" +
        Brancos(2) + DefineCaracTitulo(t) + sisprime::CodigoMovimento(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.NumeroDocumento, 9) + " " + Data6(t.Vencimento()) +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + "633" + "00000" + EspecieRendimento(t.EspecieDoc) + "N" +
        Data6(t.DataDocumento) + "00" + "00" + CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) + CampoTexto(s.Bairro, 12) +
        CampoTexto(OnlyNumber(s.CEP), 8) + CampoTexto(s.Cidade, 15) + CampoTexto(s.UF, 2) +
        CampoTexto(s.SacadoAvalista.NomeAvalista, 30) + Brancos(10) +
        CampoNumero(IntToStr(diasProtesto), 2, "Dias de protesto") +
        CampoNumero(IntToStr(antes + 1), 7, "Sequência do registro"));

    // Message lines 2 to 5; later ones are not sent.
    if (t.Mensagem.Count() < 2) return;
    auto linha = [&](int k) { return CampoTexto(k < t.Mensagem.Count() ? t.Mensagem[k] : std::string(), 80); };
    aRemessa.Add("20" + linha(1) + linha(2) + linha(3) + linha(4) + Brancos(72) +
                 CampoNumero(IntToStr(antes + 2), 6, "Sequência do registro"));
}

// --- CNAB 400 return -------------------------------------------------------------------------------

void TREVuBancoRendimento::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    const TRegistroRetorno header(ARetorno, 0);
    if (StrToIntDef(Trim(header.Campo(77, 3)), -1) != m_numero)
        throw Exception(boleto.NomeArqRetorno + " não é um arquivo de retorno do " + m_nome);
    const std::string codigo = Trim(header.Campo(27, 20));
    boleto.NumeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    boleto.DataArquivo = header.Data6(95, "data do arquivo");
    if (!boleto.LeCedenteRetorno && codigo != PadLeft(Trim(cedente.CodigoCedente), 14, '0'))
        throw Exception("Código da Empresa do arquivo inválido.");

    if (ARetorno.Count() > 1) {
        const TRegistroRetorno segunda(ARetorno, 1);
        const bool cpf = campos::NumeroDe(segunda.Campo(2, 2)) == 1;
        const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            AssumirDocumento(cedente, tipo, cpf ? segunda.Campo(7, 11) : segunda.Campo(4, 14));
            cedente.CodigoCedente = codigo;
            cedente.Nome = Trim(header.Campo(47, 30));
            cedente.SetAgencia(Trim(header.Campo(27, m_tamanhoAgencia)));
            cedente.SetConta(Trim(header.Campo(31, m_tamanhoConta)));
        }
        cedente.TipoInscricao = tipo;
    }

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& d, TREVuTitulo& t) {
        t.SeuNumero = d.Campo(38, 25);
        t.SetCarteira(d.Campo(108, 1));
        t.SetNossoNumero(d.Campo(63, 9));
        t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(d.Numero(109, 2, "código da ocorrência")));
        t.DataOcorrencia = d.Data6(111, "data da ocorrência");
        t.NumeroDocumento = Trim(d.Campo(117, 10));
        if (d.Campo(147, 2) != "00") t.SetVencimento(d.Data6(147, "vencimento"));
        t.SetValorDocumento(d.Valor(153, 13, "valor do título"));
        t.ValorDespesaCobranca = d.Valor(176, 13, "despesas de cobrança");
        t.ValorRecebido = LerValoresRetorno400(d, t);
        const TDateTime credito = d.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
        const int64_t motivo = d.Numero(378, 8, "motivo da rejeição");
        if (motivo > 0) {
            t.MotivoRejeicaoComando.Add(d.Campo(378, 8));
            t.DescricaoMotivoRejeicaoComando.Add(
                CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, static_cast<int>(motivo)));
        }
    });
}

void TREVuBancoRendimento::LerRetorno240(TStringList& ARetorno) { TREVuBancoClass::LerRetorno240(ARetorno); }
