// Safra's CNAB 240 remittance (segments P, Q and R, the batch totals by kind of collection) and
// return (segments T and U).

#include "payments/boleto/bancos/REVuBancoSafra.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoCampos.h"
#include "platform/rtl/SysUtils.h"

#include <cstdlib>

namespace {

using campos::Brancos;
using campos::DataDefinida;
using campos::DataOuZeros;
using campos::LetrasEDigitosMaiusculos;
using campos::TRegistroRetorno;
using campos::Zeros;
using T = TREVuTipoOcorrencia;

// Digits filled with "0" on the right to `largura` (Safra's agency fields). Throws EREVuBoleto
// naming `campo` as CampoNumero does.
std::string ZerosADireita(const std::string& numero, int largura, std::string_view campo) {
    CampoNumero(numero, largura, campo);
    return PadRight(TextoRemessa(numero), largura, '0');
}

// A one-character field filled on the left with a blank. Throws EREVuBoleto naming `campo` when
// the value is longer: the record would lose its width.
std::string UmCaractere(const std::string& valor, std::string_view campo) {
    const std::string t = Trim(TextoRemessa(valor));
    return t.empty() ? std::string(" ") : CampoDigito(t, campo);
}

std::string Movimento(T tipo) {
    switch (tipo) {
    case T::toRemessaBaixar: return "02";
    case T::toRemessaConcederAbatimento: return "04";
    case T::toRemessaCancelarAbatimento: return "05";
    case T::toRemessaConcederDesconto: return "10";
    case T::toRemessaCancelarDesconto: return "11";
    case T::toRemessaAlterarVencimento: return "06";
    case T::toRemessaProtestar: return "09";
    case T::toRemessaCancelarInstrucaoProtesto: return "18";
    case T::toRemessaAlterarNumeroControle: return "08";
    case T::toRemessaAlterarControleParticipante: return "07";
    case T::toRemessaNaoProtestar: return "98";
    case T::toRemessaAlterarOutrosDados: return "31";
    default: return "01";
    }
}

// "1" a person, "2" a company, "9" others; "0" for none (a guarantor without a document too).
std::string TipoPessoa(TREVuPessoa pessoa) {
    switch (pessoa) {
    case TREVuPessoa::pFisica: return "1";
    case TREVuPessoa::pJuridica: return "2";
    case TREVuPessoa::pOutras: return "9";
    default: return "0";
    }
}

std::string EspecieSafraCNAB240(const std::string& especie) {
    static const char* const kEspecies[][2] = {{"DM", "02"}, {"DS", "04"}, {"NP", "12"}, {"NR", "13"},
                                               {"RC", "17"}, {"AP", "20"}, {"CH", "97"}, {"ND", "98"}};
    const std::string sigla = UpperCase(Trim(especie));
    for (const auto& e : kEspecies)
        if (sigla == e[0]) return e[1];
    for (const auto& e : kEspecies)
        if (especie == e[1]) return e[1];
    throw Exception("Espécie de documento informada incorretamente!");
}

std::string CodigoCarac(TREVuCaracTitulo carac) {
    switch (carac) {
    case TREVuCaracTitulo::tcSimples: return "1";
    case TREVuCaracTitulo::tcVinculada: return "5";
    case TREVuCaracTitulo::tcCaucionada: return "3";
    case TREVuCaracTitulo::tcDescontada: return "4";
    default:
        // TTotaisCobranca refuses it as well; the record must not be written first.
        throw EREVuBoleto("Característica do título (CaracTitulo) sem código no layout CNAB 240 do Banco Safra");
    }
}

std::string CodigoDesconto(TREVuTipoDesconto tipo) {
    switch (tipo) {
    case TREVuTipoDesconto::tdNaoConcederDesconto: return "0";
    case TREVuTipoDesconto::tdValorFixoAteDataInformada: return "1";
    case TREVuTipoDesconto::tdPercentualAteDataInformada: return "2";
    default:
        throw EREVuBoleto("Tipo de desconto (TipoDesconto) sem código no layout CNAB 240 do Banco Safra");
    }
}

}  // namespace

std::string TREVuBancoSafra::GerarRegistroHeader240(int ANumeroRemessa) {
    const TREVuCedente& c = Cedente();
    const TREVuBoleto& boleto = Boleto();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string documento = Trim(LetrasEDigitosMaiusculos(c.CNPJCPF()));
    const std::string tipo = c.TipoInscricao == TREVuPessoa::pFisica ? "1" : "2";
    const std::string agencia = ZerosADireita(c.Agencia(), 5, "Agência");
    const std::string conta = CampoNumero(c.Conta(), 12, "Conta") + UmCaractere(c.ContaDigito, "Dígito da conta");
    const TDateTime agora = boleto.Agora();

    const std::string arquivo =
        banco + "0000" + "0" + Brancos(9) + tipo + CampoNumero(documento, 14, "CNPJ/CPF do beneficiário") +
        Brancos(20) + agencia + " " + conta + " " + CampoTexto(c.Nome, 30) + CampoTexto("BANCO SAFRA S/A", 30) +
        Brancos(10) + "1" + FormatDateTime("ddmmyyyy", agora) + FormatDateTime("hhnnss", agora) +
        CampoNumero(IntToStr(ANumeroRemessa), 6, "Número da remessa") +
        CampoNumero(IntToStr(m_layoutVersaoArquivo), 3, "Versão do layout do arquivo") + "01600" + Brancos(69);
    const std::string lote =
        banco + "0001" + "1" + "R" + "01" + Brancos(2) +
        CampoNumero(IntToStr(m_layoutVersaoLote), 3, "Versão do layout do lote") + " " + tipo +
        CampoNumero(documento, 15, "CNPJ/CPF do beneficiário") + Brancos(20) + agencia + " " + conta + " " +
        CampoTexto(c.Nome, 30) + Brancos(80) + CampoNumero(IntToStr(ANumeroRemessa), 8, "Número da remessa") +
        FormatDateTime("ddmmyyyy", agora) + DataOuZeros(boleto.DataCreditoLanc, "ddmmyyyy") + Brancos(33);

    // A new file: nothing of an earlier one is counted into its trailer.
    NumeroRemessa = ANumeroRemessa;
    Sequencia = 0;
    Totais.Zerar();
    return arquivo + "\r\n" + lote;
}

std::string TREVuBancoSafra::GerarRegistroTransacao240(TREVuTitulo& ATitulo) {
    const TREVuCedente& c = Cedente();
    TREVuTitulo& t = ATitulo;
    const TREVuSacado& s = t.Sacado();
    const std::string banco = CampoNumero(IntToStr(m_numero), 3, "Número do banco");
    const std::string movimento = Movimento(t.OcorrenciaOriginal().Tipo);
    const std::string especie = EspecieSafraCNAB240(t.EspecieDoc);
    const std::string carac = CodigoCarac(c.CaracTitulo);
    const std::string registro = c.TipoCarteira == TREVuTipoCarteira::tctRegistrada ? "1" : "2";
    const std::string emissao = c.ResponEmissao == TREVuResponEmissao::tbBancoEmite ? "1" : "2";
    const std::string distribuicao = c.IdentDistribuicao == TREVuIdentDistribuicao::tbClienteDistribui ? "2" : "1";

    const bool juros = t.ValorMoraJuros > 0;
    const std::string codigoJuros = juros ? (t.CodigoMora().empty() ? std::string("1") : t.CodigoMora()) : "3";
    const std::string dataJuros = juros ? DataOuZeros(t.DataMoraJuros, "ddmmyyyy") : Zeros(8);
    const std::string valorJuros = codigoJuros == "2" ? FormatarValorMoraJuros(15, t)
                                                      : CampoDecimal(t.ValorMoraJuros, 15, "Juros de mora");
    const std::string dataDesconto = t.ValorDesconto > Currency() ? DataOuZeros(t.DataDesconto, "ddmmyyyy") : Zeros(8);

    // The protest instruction the title goes with stays in it.
    std::string diasProtesto = "00";
    if (!DataDefinida(t.DataProtesto()) || t.DiasDeProtesto() < 1) {
        t.Instrucao1 = "3";
    } else {
        static const std::string kProtestos = "124589";
        if (Length(t.Instrucao1) != 1 || kProtestos.find(t.Instrucao1) == std::string::npos)
            t.Instrucao1 = t.TipoDiasProtesto() == TREVuTipoDiasIntrucao::diUteis ? "2" : "1";
        diasProtesto = CampoNumero(IntToStr(t.DiasDeProtesto()), 2, "Dias de protesto");
    }
    const std::string diasBaixa =
        DataDefinida(t.DataBaixa)
            ? CampoNumero(IntToStr(std::llabs(campos::DiasEntre(t.DataBaixa, t.Vencimento()))), 3, "Dias para baixa")
            : "000";

    const std::string agencia = ZerosADireita(c.Agencia(), 5, "Agência");
    const std::string inicio = banco + "0001" + "3";
    const auto segmento = [&](int sequencia, const char* letra) {
        return inicio + CampoNumero(IntToStr(sequencia), 5, "Sequência do registro no lote") + letra + " " + movimento;
    };

    int sequencia = Sequencia + 1;
    std::string registros =
        segmento(sequencia, "P") + agencia + UmCaractere(c.AgenciaDigito, "Dígito da agência") +
        CampoNumero(c.Conta(), 12, "Conta") + UmCaractere(c.ContaDigito, "Dígito da conta") + " " +
        CampoTexto(t.NossoNumero(), 20) + UmCaractere(t.Carteira(), "Carteira") + registro + DefineTipoDocumento() +
        (m_layoutVersaoLote == 60 ? emissao + distribuicao : carac + "2") +
        CampoTexto(t.NumeroDocumento.empty() ? t.NossoNumero() : t.NumeroDocumento, 15) +
        FormatDateTime("ddmmyyyy", t.Vencimento()) + CampoValor(t.ValorDocumento(), 15, "Valor do documento") +
        agencia + " " + especie + (t.Aceite == TREVuAceiteTitulo::atSim ? "A" : "N") +
        FormatDateTime("ddmmyyyy", t.DataDocumento) + UmCaractere(codigoJuros, "Código de juros") + dataJuros +
        valorJuros + CodigoDesconto(t.TipoDesconto) + dataDesconto +
        CampoValor(t.ValorDesconto, 15, "Valor do desconto") + CampoValor(t.ValorIOF, 15, "Valor do IOF") +
        CampoValor(t.ValorAbatimento, 15, "Valor do abatimento") + CampoTexto(t.SeuNumero, 25) +
        UmCaractere(t.Instrucao1, "Instrução 1") + diasProtesto + UmCaractere(t.Instrucao2, "Instrução 2") +
        diasBaixa + "09" + Zeros(10) + " ";

    if (movimento == "01") {
        const TREVuSacadoAvalista& a = s.SacadoAvalista;
        const std::string cep = OnlyNumber(s.CEP);
        registros += "\r\n" + segmento(++sequencia, "Q") + TipoPessoa(s.Pessoa) +
                     CampoNumero(Trim(LetrasEDigitosMaiusculos(s.CNPJCPF)), 15, "CNPJ/CPF do pagador") +
                     CampoTexto(Trim(s.NomeSacado), 40) +
                     CampoTexto(s.Logradouro + " " + s.Numero + " " + s.Complemento, 40) +
                     CampoTexto(Trim(s.Bairro), 15) + PadLeft(Copy(cep, 1, 5), 5, '0') +
                     PadLeft(Copy(cep, 6, 3), 3, '0') + CampoTexto(Trim(s.Cidade), 15) + CampoTexto(s.UF, 2) +
                     (a.CNPJCPF.empty() ? std::string("0") : TipoPessoa(a.Pessoa)) +
                     CampoNumero(LetrasEDigitosMaiusculos(a.CNPJCPF), 15, "CNPJ/CPF do sacador avalista") +
                     CampoTexto(a.NomeAvalista, 40) + banco + CampoTexto(t.NossoNumero(), 20) + Brancos(8);

        const bool multa = t.PercentualMulta > 0;
        std::string mensagem = Brancos(80);
        if (t.Mensagem.Count() > 0)
            mensagem = CampoTexto(t.Mensagem[0], 40) + (t.Mensagem.Count() > 1 ? CampoTexto(t.Mensagem[1], 40) : Brancos(40));
        registros += "\r\n" + segmento(++sequencia, "R") + "0" + Zeros(8) + Zeros(15) + "0" + Zeros(8) + Zeros(15) +
                     (multa ? (t.MultaValorFixo ? "1" : "2") : "0") +
                     (multa ? DataOuZeros(t.DataMulta, "ddmmyyyy") : Zeros(8)) +
                     (multa ? CampoDecimal(t.PercentualMulta, 15, "Multa") : Zeros(15)) + Brancos(10) + mensagem +
                     Brancos(61);
    }

    // Counted only once the whole title is written.
    Totais.Somar(c.CaracTitulo, t.ValorDocumento());
    Sequencia = sequencia;
    return registros;
}

std::string TREVuBancoSafra::GerarRegistroTrailler240(TStringList&) { return Totais.Trailers240(m_numero, Sequencia); }

void TREVuBancoSafra::LerRetorno240(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    TREVuCedente& cedente = Cedente();
    if (ARetorno.Count() == 0) throw EREVuBoleto(boleto.NomeArqRetorno + " não tem os registros de cabeçalho");
    const TRegistroRetorno header(ARetorno, 0);
    ConferirBancoRetorno(header.Campo(1, 3));
    const TDateTime dataArquivo = header.Data8(144, "data do arquivo");
    const int numeroArquivo = static_cast<int>(header.Numero(158, 6, "número do arquivo"));
    const std::string nome = Trim(header.Campo(73, 30));
    const std::string documento = LetrasEDigitosMaiusculos(header.Campo(19, 14));
    std::string convenio = Trim(header.Campo(33, 9));
    convenio.erase(0, std::min(convenio.find_first_not_of('0'), convenio.size()));
    ValidarDadosRetorno("", "", documento, false);
    if (boleto.LeCedenteRetorno) {
        // The document first: one the beneficiary refuses leaves it untouched.
        AssumirDocumento(cedente, campos::NumeroDe(header.Campo(18, 1)) == 1 ? TREVuPessoa::pFisica
                                                                             : TREVuPessoa::pJuridica,
                         documento);
        cedente.Nome = nome;
        cedente.Convenio = Trim(convenio);
        cedente.SetAgencia(Trim(header.Campo(53, 5)));
        cedente.AgenciaDigito = Trim(header.Campo(58, 1));
        cedente.SetConta(Trim(header.Campo(59, 12)));
        cedente.ContaDigito = Trim(header.Campo(71, 1));
    }
    boleto.DataArquivo = dataArquivo;
    boleto.NumeroArquivo = numeroArquivo;

    PercorrerSegmentos240(
        boleto, ARetorno,
        [&](const TRegistroRetorno& r, TREVuTitulo& t) {
            t.SeuNumero = r.Campo(106, 25);
            t.NumeroDocumento = r.Campo(59, 15);
            t.SetCarteira(r.Campo(58, 1));
            const TDateTime vencimento = r.Data8(74, "vencimento");
            if (DataDefinida(vencimento)) t.SetVencimento(vencimento);
            t.SetValorDocumento(r.Valor(82, 15, "valor do título"));
            t.SetNossoNumeroRetorno(r.Campo(38, m_tamanhoMaximoNossoNum));
            t.ValorDespesaCobranca = r.Valor(199, 15, "tarifa");
            const T tipo = CodOcorrenciaToTipo(static_cast<int>(r.Numero(16, 2, "código da ocorrência")));
            t.OcorrenciaOriginal().Tipo = tipo;
            for (int p = 214; p <= 222; p += 2) {
                const std::string motivo = r.Campo(p, 2);
                if (Trim(motivo).empty()) continue;
                t.MotivoRejeicaoComando.Add(motivo);
                t.DescricaoMotivoRejeicaoComando.Add(CodMotivoRejeicaoToDescricao(tipo, StrToIntDef(Trim(motivo), 0)));
            }
        },
        [&](const TRegistroRetorno& r, char segmento, TREVuTitulo& t) {
            if (segmento == 'U') {
                LerValoresSegmentoU(r, t);
                const TDateTime ocorrencia = r.Data8(138, "data da ocorrência");
                if (DataDefinida(ocorrencia)) t.DataOcorrencia = ocorrencia;
                const TDateTime credito = r.Data8(146, "data do crédito");
                if (DataDefinida(credito)) t.DataCredito = credito;
            }
        });
}
