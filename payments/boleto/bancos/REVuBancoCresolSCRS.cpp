#include "payments/boleto/bancos/REVuBancoCresolSCRS.h"

#include "payments/boleto/bancos/REVuBancoBradesco.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <iterator>

REVU_REGISTRAR_BANCO(TREVuBancoCresolSCRS, cobBancoCresolSCRS);

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

std::string Movimento(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaCancelarInstrucaoProtestoBaixa: return "10";
    case T::toRemessaCancelarInstrucaoProtesto: return "11";
    case T::toRemessaAlterarNumeroControle: return "08";
    case T::toRemessaOutrasOcorrencias: return "31";
    case T::toRemessaAlterarControleParticipante: return "07";
    case T::toRemessaTransferenciaCarteira: return "23";
    case T::toRemessaDevTransferenciaCarteira: return "24";
    case T::toRemessaProtestoFinsFalimentares: return "03";
    case T::toRemessaAlterarValorTitulo: return "20";
    default: return "01";
    }
}

std::string EspecieCresolSCRS(const std::string& especie) {
    static const char* const kEspecies[][2] = {{"CH", "01"}, {"DM", "02"},  {"DS", "04"}, {"DR", "06"}, {"LC", "07"},
                                               {"NP", "12"}, {"RC", "17"},  {"ND", "19"}, {"WR", "26"}, {"DE", "27"},
                                               {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"}};
    const std::string sigla = Trim(especie);
    for (const auto& e : kEspecies)
        if (sigla == e[0]) return e[1];
    return CampoTexto(sigla, 2).substr(0, 2);
}

// A number of the beneficiary's account read as an integer, zero-filled to `largura`.
std::string Inteiro(const std::string& texto, int largura, std::string_view campo) {
    return CampoNumero(IntToStr(StrToInt64Def(OnlyNumber(texto), 0)), largura, campo);
}

// The agency of the printed fields and the barcode: read as a number, 4 digits; "0000" for text
// that is not one (01.01).
std::string Agencia4(const std::string& agencia) { return PadLeft(IntToStr(StrToIntDef(agencia, 0)), 4, '0'); }

}  // namespace

TREVuBancoCresolSCRS::TREVuBancoCresolSCRS(TREVuBanco& owner) : TREVuBancoClass(owner) {
    m_nome = "Bradesco";
    m_numero = 237;
    m_numeroCorrespondente = 133;
    m_digito = 2;
    m_tamanhoMaximoNossoNum = 11;
    m_tamanhoAgencia = 5;
    m_tamanhoConta = 7;
    m_tamanhoCarteira = 2;
    m_moduloMultiplicadorFinal = 7;
}

// --- Nosso número and barcode --------------------------------------------------------------------

std::string TREVuBancoCresolSCRS::DefineDigitoNossoNumero() { return DigitoModulo11(Modulo().ModuloFinal(), "P"); }

std::string TREVuBancoCresolSCRS::DefineCampoLivreCodigoBarras(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    return CampoLivreBradesco(Agencia4(c.Agencia()), ATitulo.Carteira(), ATitulo.NossoNumero(), c.Conta());
}

void TREVuBancoCresolSCRS::DefineNossoNumeroEDigito(TREVuTitulo& ATitulo, std::string& ANossoNumero,
                                                    std::string& ADigito) {
    const std::string& nossoNumero = ATitulo.NossoNumero();
    if (Cedente().ResponEmissao == TREVuResponEmissao::tbBancoEmite &&
        StrToInt64Def(PadLeft(OnlyNumber(nossoNumero), 11, '0'), 0) == 0) {
        ANossoNumero = Zeros(11);
        ADigito = "0";
        return;
    }
    ANossoNumero = nossoNumero;
    ADigito = nossoNumero.empty() ? "0" : CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoCresolSCRS::MontarCampoNossoNumero(TREVuTitulo& ATitulo) {
    return ATitulo.Carteira() + "/" + ATitulo.NossoNumero() + "-" + CalcularDigitoVerificador(ATitulo);
}

std::string TREVuBancoCresolSCRS::MontarCampoCodigoCedente(TREVuTitulo&) {
    const TREVuCedente& c = Cedente();
    return Agencia4(c.Agencia()) + "-" + c.AgenciaDigito + "/" + c.Conta() + "-" + c.ContaDigito;
}

// --- Codes ---------------------------------------------------------------------------------------

// Cresol's occurrences are Bradesco's, but for Bradesco's second code of a settlement (66).
TREVuTipoOcorrencia TREVuBancoCresolSCRS::CodOcorrenciaToTipo(int CodOcorrencia) {
    if (CodOcorrencia == 66) return T::toRetornoOutrasOcorrencias;
    return TipoOcorrenciaBradesco(Boleto().LayoutRemessa, CodOcorrencia);
}

std::string TREVuBancoCresolSCRS::TipoOcorrenciaToCod(TREVuTipoOcorrencia TipoOcorrencia) {
    return CodigoOcorrenciaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}

std::string TREVuBancoCresolSCRS::TipoOcorrenciaToDescricao(TREVuTipoOcorrencia TipoOcorrencia) {
    return DescricaoOcorrenciaBradesco(Boleto().LayoutRemessa, TipoOcorrencia);
}

TREVuTipoOcorrencia TREVuBancoCresolSCRS::CodOcorrenciaToTipoRemessa(int CodOcorrencia) {
    switch (CodOcorrencia) {
    case 2: return T::toRemessaBaixar;
    case 3: return T::toRemessaProtestoFinsFalimentares;
    case 4: return T::toRemessaConcederAbatimento;
    case 5: return T::toRemessaCancelarAbatimento;
    case 6: return T::toRemessaAlterarVencimento;
    case 7: return T::toRemessaAlterarControleParticipante;
    case 8: return T::toRemessaAlterarNumeroControle;
    case 9: return T::toRemessaProtestar;
    case 10: return T::toRemessaCancelarInstrucaoProtestoBaixa;
    case 11: return T::toRemessaCancelarInstrucaoProtesto;
    case 22: return T::toRemessaTransfCessaoCreditoIDProd10;
    case 23: return T::toRemessaTransferenciaCarteira;
    case 24: return T::toRemessaDevTransferenciaCarteira;
    case 31: return T::toRemessaOutrasOcorrencias;
    case 68: return T::toRemessaAcertarRateioCredito;
    case 69: return T::toRemessaCancelarRateioCredito;
    default: return T::toRemessaRegistrar;
    }
}

// --- CNAB 400 ------------------------------------------------------------------------------------

void TREVuBancoCresolSCRS::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    aRemessa.Add("01REMESSA01" + CampoTexto("COBRANCA", 15) +
                 CampoNumero(OnlyNumber(c.Convenio), 20, "Convênio") +
                 PadLeft(Copy(TextoRemessa(c.Nome), 1, 30), 30, ' ') +
                 CampoNumero(IntToStr(m_numero), 3, "Número do banco") + CampoTexto(m_nome, 15) +
                 FormatDateTime("ddmmyy", Boleto().Agora()) + Brancos(10) +
                 CampoNumero(IntToStr(NumeroRemessa), 7, "Número da remessa") + Brancos(277) + "000001");
}

void TREVuBancoCresolSCRS::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    std::string nossoNumero, digito;
    DefineNossoNumeroEDigito(t, nossoNumero, digito);
    std::string tipoSacado = "99";
    if (s.Pessoa == TREVuPessoa::pFisica) tipoSacado = "01";
    else if (s.Pessoa == TREVuPessoa::pJuridica) tipoSacado = "02";
    const double multa = TREVuBancoBradesco::CalcularPercentualMulta(t);
    const std::string carteira = CampoNumero(IntToStr(StrToIntDef(Trim(t.Carteira()), 0)), 3, "Carteira");
    const std::string agencia = Inteiro(c.Agencia(), m_tamanhoAgencia, "Agência");
    const std::string conta = Inteiro(c.Conta(), m_tamanhoConta, "Conta");
    const std::string endereco = Trim(s.Logradouro) + " " + Trim(s.Numero) + " " + Trim(s.Bairro) + " " +
                                 Trim(s.Cidade) + " " + Trim(s.UF);

    const std::string detalhe =
        "1" + Brancos(19) + "0" + carteira + agencia + conta + CampoDigito(c.ContaDigito, "Dígito da conta") +
        CampoTexto(t.SeuNumero, 25) + Brancos(3) + (t.PercentualMulta > 0 ? "2" : "0") +
        CampoDecimal(multa, 4, "Multa") +
        CampoNumero(nossoNumero, 11, "Nosso Número") + CampoDigito(digito, "Dígito do nosso número") + Brancos(10) +
        DefineCarteiraEnvio(t) + " " + Brancos(10) + " " + "2" + Brancos(2) + Movimento(t.OcorrenciaOriginal().Tipo) +
        CampoTexto(t.NumeroDocumento, 10) + DataOuZeros(t.Vencimento(), "ddmmyy") +
        CampoValor(t.ValorDocumento(), 13, "Valor do documento") + Brancos(8) + EspecieCresolSCRS(t.EspecieDoc) + " " +
        DataOuZeros(t.DataDocumento, "ddmmyy") + Brancos(4) +
        CampoDecimal(t.ValorMoraJuros, 13, "Juros de mora") +
        DataOuZeros(t.DataDesconto, "ddmmyy", EncodeDate(2000, 1, 1)) +
        CampoValor(t.ValorDesconto, 13, "Valor do desconto") + CampoValor(t.ValorIOF, 13, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 13, "Valor do abatimento") + tipoSacado +
        CampoNumero(LetrasEDigitosMaiusculos(s.CNPJCPF), 14, "CNPJ/CPF do pagador") + CampoTexto(s.NomeSacado, 40) +
        CampoTexto(endereco, 40) + Brancos(12) + CampoTexto(OnlyNumber(s.CEP), 8) + Brancos(60) +
        CampoNumero(IntToStr(aRemessa.Count() + 1), 6, "Sequência do registro");
    const std::string mensagem = MontaInstrucoesCNAB400(t, aRemessa.Count() + 1);
    aRemessa.Add(detalhe);
    if (!mensagem.empty()) aRemessa.Add(mensagem);
}

std::string TREVuBancoCresolSCRS::GerarRegistroTransacao240(TREVuTitulo&) {
    throw Exception("CNAB 240 não implementado para esse Banco!");
}

void TREVuBancoCresolSCRS::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem o registro de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(77, 3));
    const std::string codigoEmpresa = Trim(header.Campo(27, 20));
    const std::string nome = Trim(header.Campo(47, 30));
    const int numeroArquivo = static_cast<int>(header.Numero(109, 5, "número do arquivo"));
    const TDateTime dataArquivo = header.Data6(95, "data do arquivo");
    const TDateTime dataCredito = header.Data6(380, "data do crédito");

    if (ARetorno.Count() > 1) {
        const TRegistroRetorno primeiro(ARetorno, 1);
        const std::string agencia = Trim(primeiro.Campo(25, m_tamanhoAgencia));
        const std::string conta = Trim(primeiro.Campo(30, m_tamanhoConta));
        const std::string contaDigito = primeiro.Campo(37, 1);
        const bool cpf = campos::NumeroDe(primeiro.Campo(2, 2)) == 11;
        ValidarDadosRetorno(agencia, conta, "", false);
        if (!boleto.LeCedenteRetorno && PadLeft(OnlyNumber(cedente.Convenio), 20, '0') != codigoEmpresa)
            throw EREVuBoleto("Código da Empresa do arquivo inválido");
        const TREVuPessoa tipo = cpf ? TREVuPessoa::pFisica : TREVuPessoa::pJuridica;
        if (boleto.LeCedenteRetorno) {
            // The document first: one the beneficiary refuses stops the read before anything changed.
            AssumirDocumento(cedente, tipo, cpf ? primeiro.Campo(7, 11) : primeiro.Campo(4, 14));
            cedente.Nome = nome;
            cedente.SetAgencia(agencia);
            cedente.AgenciaDigito = "0";
            cedente.SetConta(conta);
            cedente.ContaDigito = contaDigito;
        }
        cedente.TipoInscricao = tipo;
    } else if (!boleto.LeCedenteRetorno && PadLeft(OnlyNumber(cedente.Convenio), 20, '0') != codigoEmpresa) {
        throw EREVuBoleto("Código da Empresa do arquivo inválido");
    }
    boleto.NumeroArquivo = numeroArquivo;
    boleto.DataArquivo = dataArquivo;
    boleto.DataCreditoLanc = dataCredito;

    PercorrerDetalhes400(boleto, ARetorno, [&](const TRegistroRetorno& r, TREVuTitulo& t) {
        t.SeuNumero = r.Campo(38, 25);
        t.NumeroDocumento = r.Campo(117, 10);
        const int ocorrencia = static_cast<int>(r.Numero(109, 2, "código da ocorrência"));
        const T tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal().Tipo = tipo;
        const auto adicionar = [&](const std::string& motivo, const std::string& descricao) {
            t.MotivoRejeicaoComando.Add(motivo);
            t.DescricaoMotivoRejeicaoComando.Add(descricao);
        };
        if (ocorrencia == 19) {
            const std::string motivo = r.Campo(295, 1);
            adicionar(motivo, motivo == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            for (int p = 319; p <= 327; p += 2) {
                std::string motivo = r.Campo(p, 2);
                if (p == 319) {
                    if (Trim(motivo).empty()) motivo = "00";
                    static const int kSempre[] = {2, 6, 9, 10, 15, 17};
                    const bool sempre = std::find(std::begin(kSempre), std::end(kSempre), ocorrencia) != std::end(kSempre);
                    if (sempre) adicionar(motivo, CodMotivoRejeicaoToDescricao(tipo, motivo));
                    else if (motivo == "00") adicionar("00", "Sem Motivo");
                    else adicionar(motivo, CodMotivoRejeicaoToDescricao(tipo, motivo));
                } else if (motivo != "00" && !Trim(motivo).empty()) {
                    adicionar(motivo, CodMotivoRejeicaoToDescricao(tipo, motivo));
                }
            }
        }
        const TDateTime data = r.Data6(111, "data da ocorrência");
        if (DataDefinida(data)) t.DataOcorrencia = data;
        const TDateTime vencimento = r.Data6(147, "vencimento");
        if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
        t.SetValorDocumento(r.Valor(153, 13, "valor do título"));
        t.ValorRecebido = LerValoresRetorno400(r, t);
        t.SetCarteira(r.Campo(22, 3));
        t.SetNossoNumeroRetorno(r.Campo(71, 11));
        t.ValorDespesaCobranca = r.Valor(176, 13, "despesas de cobrança");
        t.ValorOutrasDespesas = r.Valor(189, 13, "outras despesas");
        const TDateTime credito = r.Data6(296, "data do crédito");
        if (DataDefinida(credito)) t.DataCredito = credito;
    });
}
