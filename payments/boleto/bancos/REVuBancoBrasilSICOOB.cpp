// Banco do Brasil through Sicoob: the convênio nosso número and barcode under 001, the code
// tables, and the CNAB 240 remittance and return under 756.

#include "payments/boleto/bancos/REVuBancoBrasilSICOOB.h"

#include "payments/boleto/bancos/REVuBancoMotivos240.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <cstdlib>
#include <span>

REVU_REGISTRAR_BANCO(TREVuBancoBrasilSICOOB, cobBancoDoBrasilSICOOB);

namespace {

using campos::Brancos;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using Oc = TREVuTipoOcorrencia;

// A return code: the occurrence it reads as, the one written back as this code, its text.
struct TCodigo {
    int codigo;
    Oc lido;
    Oc escrito;
    const char* descricao;
};

const TCodigo kCodigos[] = {
    {2, Oc::toRetornoRegistroConfirmado, Oc::toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
    {3, Oc::toRetornoComandoRecusado, Oc::toRetornoComandoRecusado, "03-Comando recusado"},
    {5, Oc::toRetornoLiquidadoSemRegistro, Oc::toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
    {6, Oc::toRetornoLiquidado, Oc::toRetornoLiquidado, "06-Liquidação Normal"},
    {7, Oc::toRetornoLiquidadoPorConta, Oc::toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
    {9, Oc::toRetornoBaixado, Oc::toRetornoBaixado, "09-Baixa de Título"},
    {10, Oc::toRetornoBaixaSolicitada, Oc::toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
    {11, Oc::toRetornoTituloEmSer, Oc::toRetornoTituloEmSer, "11-Titulos em Ser"},
    {12, Oc::toRetornoAbatimentoConcedido, Oc::toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, Oc::toRetornoAbatimentoCancelado, Oc::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, Oc::toRetornoVencimentoAlterado, Oc::toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
    {15, Oc::toRetornoLiquidadoEmCartorio, Oc::toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {19, Oc::toRetornoRecebimentoInstrucaoProtestar, Oc::toRetornoRecebimentoInstrucaoProtestar,
     "19-Confirmação de recebimento de instruções para protesto"},
    {20, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoDebitoEmConta, "20-Débito em Conta"},
    {21, Oc::toRetornoRecebimentoInstrucaoAlterarNomeSacado, Oc::toRetornoRecebimentoInstrucaoAlterarNomeSacado,
     "21-Alteração do Nome do Sacado"},
    {22, Oc::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
     Oc::toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "22-Alteração do Endereço do Sacado"},
    {23, Oc::toRetornoEncaminhadoACartorio, Oc::toRetornoEncaminhadoACartorio,
     "23-Indicação de encaminhamento a cartório"},
    {24, Oc::toRetornoProtestoSustado, Oc::toRetornoProtestoSustado, "24-Sustar Protesto"},
    {25, Oc::toRetornoJurosDispensados, Oc::toRetornoJurosDispensados, "25-Dispensar Juros"},
    {28, Oc::toRetornoManutencaoTituloVencido, Oc::toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
    {31, Oc::toRetornoDescontoConcedido, Oc::toRetornoDescontoConcedido, "31-Conceder desconto"},
    {32, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoDescontoCancelado, "32-Não conceder desconto"},
    {41, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoAcertoControleParticipante,
     "41-Alteração do número do controle do participante (25 posições)"},
    {46, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoTituloPagoEmCheque,
     "46-Título pago com cheque, aguardando compensação"},
    {72, Oc::toRetornoOutrasOcorrencias, Oc::toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
    {96, Oc::toRetornoDespesasProtesto, Oc::toRetornoDespesasProtesto, "96-Despesas de Protesto"},
    {97, Oc::toRetornoDespesasSustacaoProtesto, Oc::toRetornoDespesasSustacaoProtesto,
     "97-Despesas de Sustação de Protesto"},
    {98, Oc::toRetornoDebitoCustasAntecipadas, Oc::toRetornoDebitoCustasAntecipadas,
     "98-Débito de Custas Antecipadas"},
};

using motivos240::TextoDe;
using motivos240::TTexto;

const TTexto kEntrada[] = {
    {0, "00-Por meio magnético"}, {11, "11-Por via convencional"}, {16, "16-Por alteração do código do cedente"},
    {17, "17-Por alteração da variação"}, {18, "18-Por alteração de carteira"},
};
const TTexto kBaixa[] = {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}};
const TTexto kLiquidacao[] = {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}};

// Refused commands: the code, an en dash between blanks, the refused field or command.
const TTexto kRecusado[] = {
    {1, "01 – Código do banco inválido"},
    {2, "02 – Código do registro detalhe inválido"},
    {3, "03 – Código do segmento inválido"},
    {4, "04 – Código de movimento não permitido para a carteira"},
    {5, "05 – Código de movimento inválido"},
    {6, "06 – Tipo/número de inscrição do cedente inválidos"},
    {7, "07 – Agência/conta/DV inválido"},
    {8, "08 – Nosso número inválido"},
    {9, "09 – Nosso número duplicado"},
    {10, "10 – Carteira inválida"},
    {11, "11 – Forma de cadastramento do título inválida"},
    {12, "12 – Tipo de documento inválido"},
    {13, "13 – Identificação da emissão do bloqueto inválida"},
    {14, "14 - Identificação da distribuição do bloqueto inválida"},
    {15, "15 – Características da cobrança incompatíveis"},
    {16, "16 – Data de vencimento inválida"},
    {17, "17 – Data de vencimento anterior à data de emissão"},
    {18, "18 – Vencimento fora do prazo de operação"},
    {19, "19 – Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
    {20, "20 – Valor do título inválido"},
    {21, "21 – Espécie do título inválida"},
    {22, "22 – Espécie não permitida para a carteira"},
    {23, "23 – Aceite inválido"},
    {24, "24 – Data da emissão inválida"},
    {25, "25 – Data da emissão posterior à data"},
    {26, "26 – Código de juros de mora inválido"},
    {27, "27 – Valor/taxa de juros de mora inválido"},
    {28, "28 – Código do desconto inválido"},
    {29, "29 – Valor do desconto maior ou igual ao valor do título"},
    {30, "30 – Desconto a conceder não confere"},
    {31, "31 – Concessão de desconto – já existe desconto anterior"},
    {32, "32 – Valor do IOF inválido"},
    {33, "33 – Valor do abatimento inválido"},
    {34, "34 – Valor do abatimento maior ou igual ao valor do título"},
    {35, "35 – Abatimento a conceder não confere"},
    {36, "36 – Concessão de abatimento – já existe abatimento anterior"},
    {37, "37 – Código para protesto inválido"},
    {38, "38 – Prazo para protesto inválido"},
    {39, "39 – Pedido de protesto não permitido para o título"},
    {40, "40 – Título com ordem de protesto emitida"},
    {41, "41 – Pedido de cancelamento/sustação para títulos sem instrução de protesto"},
    {42, "42 – Código para baixa/devolução inválido"},
    {43, "43 – Prazo para baixa/devolução inválido"},
    {44, "44 – Código da moeda inválido"},
    {45, "45 – Nome do Pagador não informado"},
    {46, "46 – Tipo/número de inscrição do Pagador inválidos"},
    {47, "47 – Endereço do Pagador não informado"},
    {48, "48 – CEP inválido"},
    {49, "49 – CEP sem praça de cobrança (não localizado)"},
    {50, "50 – CEP referente a um banco correspondente"},
    {51, "51 – CEP incompatível com a unidade da federação"},
    {52, "52 – Unidade da federação inválida"},
    {53, "53 – Tipo/número de inscrição do sacador/avalista inválidos"},
    {54, "54 – Sacador/avalista não informado"},
    {55, "55 – Nosso número no banco correspondente não informado"},
    {56, "56 – Código do banco correspondente não informado"},
    {57, "57 – Código da multa inválido"},
    {58, "58 – Data da multa inválida"},
    {59, "59 – Valor/percentual da multa inválido"},
    {60, "60 – Movimento para título não cadastrado"},
    {61, "61 – Alteração da agência cobradora/DV inválida"},
    {62, "62 – Tipo de impressão inválido"},
    {63, "63 – Entrada para o título já cadastrado"},
    {64, "64 – Número da linha inválido"},
    {65, "65 – Código do banco para débito inválido"},
    {66, "66 – Agência/conta/DV para débito inválido"},
    {67, "67 – Dados para débito incompatíveis com a identificação da emissão do bloqueto"},
    {88, "88 – Arquivo em duplicidade"},
    {99, "99 – Contrato inexistente"},
};

std::string Movimento(Oc tipo) {
    switch (tipo) {
    case Oc::toRemessaCancelarInstrucaoProtestoBaixa: return "10";
    case Oc::toRemessaOutrasOcorrencias: return "31";
    default: return TREVuBancoClass::CodigoMovimento240(tipo);
    }
}

// The species code of the records; the title keeps its own text.
std::string EspecieBrasilSICOOB(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DM", "02"}, {"LC", "07"}, {"RC", "17"}, {"NP", "12"}, {"NS", "20"}, {"ND", "19"}, {"DS", "04"},
    };
    for (const auto& [sigla, codigo] : kEspecies)
        if (especie == sigla) return codigo;
    const std::string texto = TextoRemessa(especie);
    if (Length(texto) > 2) throw EREVuBoleto("Espécie do documento não cabe em 2 posições: \"" + texto + "\"");
    return CampoTexto(texto, 2);
}

// A text right-aligned in `largura` blanks, as the bank's P and Q take most of theirs.
std::string ADireita(const std::string& texto, int largura) { return PadLeft(TextoRemessa(texto), largura); }

std::string Data8(TDateTime d) { return DataOuZeros(d, "ddmmyyyy"); }

}  // namespace

TREVuBancoBrasilSICOOB::TREVuBancoBrasilSICOOB(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_digito = 9;
    m_nome = "Banco do Brasil";
    m_numero = 1;
    m_numeroCorrespondente = 756;
    m_tamanhoMaximoNossoNum = 7;
    m_tamanhoConta = 8;
    m_tamanhoAgencia = 4;
    m_tamanhoCarteira = 2;
}

std::string TREVuBancoBrasilSICOOB::NossoNumeroComConvenio(TREVuTitulo& ATitulo) {
    return CampoNumero(Trim(Cedente().Convenio), 10, "Convênio") + CampoNumero(ATitulo.NossoNumero(), 7, "Nosso Número");
}

std::string TREVuBancoBrasilSICOOB::CalcularDigitoVerificador(TREVuTitulo& ATitulo) {
    return DigitoRestoModulo11(NossoNumeroComConvenio(ATitulo), "0");
}

std::string TREVuBancoBrasilSICOOB::MontarCampoNossoNumero(TREVuTitulo& ATitulo) { return NossoNumeroComConvenio(ATitulo); }

std::string TREVuBancoBrasilSICOOB::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return c.Agencia() + "-" + c.AgenciaDigito + "/" + PadLeft(IntToStr(StrToInt64Def(c.Conta(), 0)), 8, '0') + "-" +
           c.ContaDigito;
}

std::string TREVuBancoBrasilSICOOB::MontarCodigoBarras(TREVuTitulo& ATitulo) {
    return MontarCodigoBarrasConvenio(ATitulo, NossoNumeroComConvenio(ATitulo), PadRight(ATitulo.Carteira(), 2, '0'));
}

// --- Codes ---------------------------------------------------------------------------------------

TREVuTipoOcorrencia TREVuBancoBrasilSICOOB::CodOcorrenciaToTipo(int CodOcorrencia) {
    for (const auto& c : kCodigos)
        if (c.codigo == CodOcorrencia) return c.lido;
    return Oc::toRetornoOutrasOcorrencias;
}

std::string TREVuBancoBrasilSICOOB::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    for (const auto& c : kCodigos)
        if (c.escrito == TipoOcorrencia) return PadLeft(IntToStr(c.codigo), 2, '0');
    return "02";
}

std::string TREVuBancoBrasilSICOOB::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    const int codigo = StrToIntDef(TipoOcorrenciaToCod(TipoOcorrencia), 0);
    for (const auto& c : kCodigos)
        if (c.codigo == codigo) return c.descricao;
    return {};
}

TREVuTipoOcorrencia TREVuBancoBrasilSICOOB::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return Oc::toRemessaBaixar;
    case 4: return Oc::toRemessaConcederAbatimento;
    case 5: return Oc::toRemessaCancelarAbatimento;
    case 6: return Oc::toRemessaAlterarVencimento;
    case 7: return Oc::toRemessaConcederDesconto;
    case 8: return Oc::toRemessaCancelarDesconto;
    case 9: return Oc::toRemessaProtestar;
    case 10: return Oc::toRemessaCancelarInstrucaoProtestoBaixa;
    case 31: return Oc::toRemessaOutrasOcorrencias;
    default: return Oc::toRemessaRegistrar;
    }
}

std::string TREVuBancoBrasilSICOOB::CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    std::span<const TTexto> tabela;
    switch (TipoOcorrencia) {
    case Oc::toRetornoRegistroConfirmado: tabela = kEntrada; break;
    case Oc::toRetornoBaixado:
    case Oc::toRetornoBaixaSolicitada: tabela = kBaixa; break;
    case Oc::toRetornoLiquidado:
    case Oc::toRetornoLiquidadoEmCartorio: tabela = kLiquidacao; break;
    case Oc::toRetornoComandoRecusado: tabela = kRecusado; break;
    default: return {};
    }
    const char* texto = TextoDe(tabela, CodMotivo);
    return texto ? texto : "";
}

// --- CNAB 240 ------------------------------------------------------------------------------------

std::string TREVuBancoBrasilSICOOB::GerarRegistroHeader240(int NumeroRemessa) {
    const TREVuCedente& c = Cedente();
    return IntToStr(m_numeroCorrespondente) + "0000" + "1" + "R" + Zeros(7) + Brancos(2) +
           CampoNumero(OnlyNumber(c.Agencia()), 4, "Agência") +
           CampoNumero(Trim(c.CodigoTransmissao), 7, "Código de transmissão") +
           CampoNumero(OnlyNumber(c.Conta()) + TextoRemessa(c.ContaDigito), 11, "Conta e dígito") + Brancos(30) +
           CampoTexto(c.Nome, 30) + Brancos(80) + CampoNumero(IntToStr(NumeroRemessa), 8, "Número da remessa") +
           FormatDateTime("ddmmyyyy", Boleto().Agora()) + Zeros(11) + Brancos(33);
}

std::string TREVuBancoBrasilSICOOB::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    TREVuTitulo& t = ATitulo;
    const TListadeBoletos& titulos = Boleto().ListadeBoletos();
    int n = 0;
    while (n < titulos.Count() && &titulos.Objects(n) != &t) ++n;
    const std::string movimento = Movimento(t.OcorrenciaOriginal().Tipo);
    std::string codigoEncargo = "1";
    double encargo = 0;
    if (t.PercentualMulta > 0) {
        codigoEncargo = "3";
        encargo = t.PercentualMulta;
    } else if (t.ValorMoraJuros > 0) {
        codigoEncargo = "2";
        encargo = t.ValorMoraJuros;
    }
    std::string dias = "00";
    if (campos::DataDefinida(t.DataProtesto()))
        dias = CampoNumero(IntToStr(std::llabs(campos::DiasEntre(t.Vencimento(), t.DataProtesto()))), 2, "Dias de protesto");
    const std::string protesto = (dias == "00" ? "0" : "1") + dias;

    const auto inicio = [&](int sequencia, const char* segmento) {
        return "00000003" + CampoNumero(IntToStr(sequencia), 5, "Sequência do registro") + segmento + " " + movimento;
    };
    const std::string p =
        inicio(2 * n + 1, "P") + Brancos(23) + NossoNumeroComConvenio(t) + "9" + EspecieBrasilSICOOB(t.EspecieDoc) + "2" + " " +
        ADireita(t.SeuNumero, 15) + Data8(t.Vencimento()) + CampoValor(t.ValorDocumento(), 15, "Valor do documento") +
        "000000" + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") + Brancos(2) + Data8(t.DataProcessamento) +
        codigoEncargo + CampoValor(Currency::FromDouble(encargo, TRoundingMode::HalfEven), 15, "Encargos") +
        "000000000" + (t.ValorDesconto > Currency() ? Data8(t.DataDesconto) : Zeros(8)) +
        CampoValor(t.ValorDesconto, 15, "Valor do desconto") + Brancos(15) +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") + ADireita(t.NumeroDocumento, 25) + protesto +
        "0000" + "09" + Zeros(10) + "0";

    const TREVuSacado& s = t.Sacado();
    const TREVuSacadoAvalista& a = s.SacadoAvalista;
    std::string endereco = s.Logradouro + ", " + s.Numero;
    if (!s.Complemento.empty()) endereco += ", " + s.Complemento;
    const std::string tipoAvalista =
        a.Pessoa == TREVuPessoa::pFisica ? "01" : a.Pessoa == TREVuPessoa::pJuridica ? "02" : "09";
    const std::string q =
        inicio(2 * n + 2, "Q") + (s.Pessoa == TREVuPessoa::pFisica ? "01" : "02") +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        ADireita(endereco, 40) + ADireita(s.Bairro, 15) + CampoNumero(OnlyNumber(s.CEP), 8, "CEP do pagador") +
        ADireita(s.Cidade, 15) + ADireita(s.UF, 2) + tipoAvalista + PadRight(TextoRemessa(a.CNPJCPF), 14, '0') +
        CampoTexto(a.NomeAvalista, 40) + Brancos(31);
    return p + "\r\n" + q;
}

std::string TREVuBancoBrasilSICOOB::GerarRegistroTrailler240(TStringList& aRemessa) {
    const TListadeBoletos& titulos = Boleto().ListadeBoletos();
    Currency total;
    for (int i = 0; i < titulos.Count(); ++i) total = total + titulos.Objects(i).ValorDocumento();
    return "00000005" + Brancos(9) + CampoNumero(IntToStr(2 * aRemessa.Count()), 6, "Registros do arquivo") +
           CampoValor(total, 17, "Valor dos títulos") + Zeros(6) + Brancos(194);
}

void TREVuBancoBrasilSICOOB::ConferirRetorno(const TStringList& ARetorno) {
    if (Boleto().LayoutRemessa != TREVuLayoutRemessa::c240) {
        TREVuBancoClass::ConferirRetorno(ARetorno);
        return;
    }
    const int n = ARetorno.Count();
    for (int i = 0; i < n; ++i) {
        const TRegistroRetorno r(ARetorno, i);
        if (Length(r.Texto()) != 240)
            r.Recusar("registro com " + std::to_string(Length(r.Texto())) + " caracteres; o layout pede 240");
        const std::string tipo = r.Campo(8, 1);
        const std::string esperado = i == 0 ? "1" : i + 1 == n ? "5" : "3";
        if (tipo != esperado)
            r.Recusar("registro do tipo \"" + campos::Legivel(tipo) + "\" onde o arquivo pede o tipo " + esperado +
                      (esperado == "5" ? " (o arquivo termina sem o trailer)" : ""));
    }
}

void TREVuBancoBrasilSICOOB::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() < 2) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem os registros de cabeçalho");
    const TRestaurarIdentidade restaurar(*this);
    const TRegistroRetorno header(ARetorno, 0);
    m_numero = m_numeroCorrespondente;
    ConferirBancoRetorno(header.Campo(1, 3));
    m_numero = 1;

    boleto.DataArquivo = header.DataPartes(189, 191, 193, 4, "data do arquivo");
    boleto.NumeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    const TRegistroRetorno segundo(ARetorno, 1);
    const std::string nome = Trim(header.Campo(71, 30));
    const std::string documento = LetrasEDigitosMaiusculos(segundo.Campo(136, 14));
    ValidarDadosRetorno("", "", documento, false);
    cedente.Nome = nome;
    cedente.TipoInscricao = campos::NumeroDe(segundo.Campo(134, 2)) == 1 ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
    cedente.SetCNPJCPF(documento);

    m_tamanhoMaximoNossoNum = 20;
    PercorrerSegmentos240(
        boleto, ARetorno,
        [&](const TRegistroRetorno& r, TREVuTitulo& t) {
            t.SeuNumero = r.Campo(106, 25);
            t.NumeroDocumento = r.Campo(60, 15);
            t.SetCarteira(r.Campo(58, 2));
            t.SetVencimento(r.DataPartes(75, 77, 79, 4, "vencimento"));
            t.SetValorDocumento(r.Valor(83, 15, "valor do título"));
            t.SetNossoNumero(r.Campo(38, 20));
            t.ValorDespesaCobranca = r.Valor(200, 15, "tarifa");
            t.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(16, 2, "código da ocorrência")));
            for (int pos = 215; pos <= 223; pos += 2) {
                const std::string motivo = r.Campo(pos, 2);
                if (Trim(motivo).empty()) continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal().Tipo, static_cast<int>(r.Numero(pos, 2, "motivo"))));
            }
        },
        [&](const TRegistroRetorno& r, char segmento, TREVuTitulo& t) {
            if (segmento == 'U') {
                LerValoresSegmentoU(r, t);
                t.DataOcorrencia = r.DataPartes(138, 140, 142, 4, "data da ocorrência");
                t.DataCredito = r.DataPartes(146, 148, 150, 4, "data do crédito");
            }
        });
}
