// The Sicredi CNAB 400 remittance (header, detail variants "A" and "C", records 2, 5E, 6, 7 and
// 8, trailer) and its return reader.

#include "payments/boleto/bancos/REVuBancoSicredi.h"

#include "payments/boleto/bancos/REVuBancoSicrediCampos.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/SysUtils.h"

using namespace sicredi;

namespace {

using campos::Campo;
using campos::TRegistroRetorno;
using campos::NumeroDe;

// Appends a record upper-cased, numbered by its place in the file.
void Adicionar(TStringList& remessa, const std::string& registro) {
    remessa.Add(UpperCase(registro + sicredi::Numero(remessa.Count() + 1, 6, "Sequência do registro")));
}

std::string CodigoOcorrencia400(TREVuTipoOcorrencia tipo) {
    using enum TREVuTipoOcorrencia;
    switch (tipo) {
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtestoBaixa: return "18";
    case toRemessaCancelarInstrucaoProtesto: return "19";
    case toRemessaOutrasOcorrencias: return "31";
    case toRemessaNegativacaoSerasa: return "45";
    case toRemessaExcluirNegativacaoSerasa: return "75";
    case toRemessaExcluirNegativacaoSerasaBaixar: return "76";
    default: return "01";
    }
}

std::string Especie400(const std::string& especie) {
    static const std::pair<const char*, const char*> kEspecies[] = {
        {"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NR", "D"}, {"NS", "E"}, {"RC", "G"},
        {"LC", "H"},  {"ND", "I"}, {"DSI", "J"}, {"OS", "K"}};
    for (const auto& [sigla, letra] : kEspecies)
        if (especie == sigla) return letra;
    return "A";
}

// "06" and the days from the due date when `data` is at least 3 days after it, else "0000".
std::string Instrucao06(TDateTime vencimento, TDateTime data, const char* campo) {
    if (DataDefinida(data) && Dias(vencimento, data) >= 3) return "06" + sicredi::Numero(Dias(vencimento, data), 2, campo);
    return "0000";
}

std::string Data6OuZeros(TDateTime data) {
    return data.Value() < EncodeDate(2000, 1, 1).Value() ? "000000" : FormatDateTime("ddmmyy", data);
}

std::string Linha(const TStringList& linhas, int i, int largura) {
    return i < linhas.Count() ? CampoTexto(linhas[i], largura) : Brancos(largura);
}

// --- Return fields ---------------------------------------------------------------------------------

}  // namespace

std::string TREVuBancoSicredi::DefineCodigoMora400(const TREVuTitulo& ATitulo) const {
    const std::string& codigo = ATitulo.CodigoMora();
    if (codigo == "1" || codigo == "A") return "A";
    if (codigo == "2" || codigo == "B") return "B";
    return ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaMensal ||
                   ATitulo.CodigoMoraJuros == TREVuCodigoJuros::cjTaxaDiaria
               ? "B"
               : "A";
}

double TREVuBancoSicredi::CalcularJurosDia(const TREVuTitulo& ATitulo) const {
    switch (ATitulo.CodigoMoraJuros) {
    case TREVuCodigoJuros::cjTaxaMensal:
    case TREVuCodigoJuros::cjValorMensal: return ATitulo.ValorMoraJuros / 30;
    case TREVuCodigoJuros::cjIsento: return 0;
    default: return ATitulo.ValorMoraJuros;
    }
}

void TREVuBancoSicredi::GerarRegistroHeader400(int NumeroRemessa, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    Adicionar(aRemessa, "01REMESSA01" + PadRight("COBRANCA", 15) + CampoNumero(cedente.CodigoCedente, 5, "Código do beneficiário") +
                            Esq(LetrasEDigitosMaiusculos(cedente.CNPJCPF()), 14, '0') + Brancos(31) + "748" + PadRight("SICREDI", 15) +
                            FormatDateTime("yyyymmdd", Boleto().Agora()) + Brancos(8) +
                            sicredi::Numero(NumeroRemessa, 7, "Número da remessa") + Brancos(273) + "2.00");
}

void TREVuBancoSicredi::GerarRegistroTransacao400(TREVuTitulo& ATitulo, TStringList& aRemessa) {
    const TREVuCedente& cedente = Cedente();
    const TREVuSacado& sacado = ATitulo.Sacado();
    const TREVuSacadoAvalista& avalista = sacado.SacadoAvalista;
    const TREVuTipoOcorrencia tipo = ATitulo.OcorrenciaOriginal().Tipo;

    const std::string nn = OnlyNumber(MontarCampoNossoNumero(ATitulo));
    const std::string sn10 = CampoTexto(ATitulo.SeuNumero.empty() ? ATitulo.NumeroDocumento : ATitulo.SeuNumero, 10);
    const std::string ocorrencia = CodigoOcorrencia400(tipo);
    const std::string complemento =
        tipo == TREVuTipoOcorrencia::toRemessaOutrasOcorrencias
            ? PadRight(CompOcorrenciaOutrosDadosToCodigo(ATitulo.OcorrenciaOriginal().ComplementoOutrosDados), 1)
            : " ";
    const bool varianteA = StrToIntDef(Trim(cedente.Modalidade), 1) == 1;
    const std::string variante = varianteA ? "A" : "C";
    const std::string distribuicao =
        cedente.ResponEmissao != TREVuResponEmissao::tbCliEmite || ATitulo.CarteiraEnvio != TREVuCarteiraEnvio::tceCedente
            ? "A"
            : "B";
    const std::string protesto = Instrucao06(ATitulo.Vencimento(), ATitulo.DataProtesto(), "Dias de protesto");
    const std::string negativacao = Instrucao06(ATitulo.Vencimento(), ATitulo.DataNegativacao(), "Dias de negativação");
    const std::string docSacado = LetrasEDigitosMaiusculos(sacado.CNPJCPF);
    const std::string tipoSacado = Length(docSacado) <= 11 ? "1" : "2";
    const std::string especie = Especie400(ATitulo.EspecieDoc);
    const std::string aceite = ATitulo.Aceite == TREVuAceiteTitulo::atSim ? "S" : "N";
    const std::string mora = DefineCodigoMora400(ATitulo);
    const std::string desconto = TipoDescontoToString(ATitulo.TipoDesconto);
    const bool pix = !cedente.PIX().Chave.empty();
    const bool carne = ATitulo.TipoImpressao == TREVuTipoImpressao::tipCarne;
    const std::string envio = ATitulo.CarteiraEnvio == TREVuCarteiraEnvio::tceBanco ? "S" : "N";

    std::string r = "1" + variante + (varianteA ? "A" : " ") + (carne ? "B" : "A") + " " + (pix ? "H" : " ") +
                    Brancos(10) + "A" + desconto + mora + Brancos(28) + CampoNumero(nn, 9, "Nosso número");
    if (varianteA)
        r += Brancos(6) + FormatDateTime("yyyymmdd", Boleto().Agora()) + (ocorrencia == "31" ? complemento : " ") + envio +
             " " + distribuicao;
    else
        r += " B" + Brancos(13) + envio + "  ";
    r += carne && ATitulo.Parcela() >= 1 ? sicredi::Numero(ATitulo.Parcela(), 2, "Parcela") : Brancos(2);
    r += carne && ATitulo.TotalParcelas() > 0 ? sicredi::Numero(ATitulo.TotalParcelas(), 2, "Total de parcelas") : Brancos(2);
    r += Brancos(4) + Valor(ATitulo.Emissao().ValorDescontoAntDia, 10, "Desconto por dia") +
         ValorDouble(CalcularPercentualMulta(ATitulo), 4, "Percentual de multa") + Brancos(12) + ocorrencia + sn10 +
         FormatDateTime("ddmmyy", ATitulo.Vencimento()) + Valor(ATitulo.ValorDocumento(), 13, "Valor do documento") +
         Brancos(9) + especie + (varianteA ? aceite : " ") + FormatDateTime("ddmmyy", ATitulo.DataDocumento) +
         (varianteA ? protesto : Brancos(4)) + ValorDouble(CalcularJurosDia(ATitulo), 13, "Juros por dia") +
         Data6OuZeros(ATitulo.DataDesconto) + Valor(ATitulo.ValorDesconto, 13, "Valor do desconto") +
         (varianteA ? negativacao : Brancos(4));
    r += varianteA ? "000000000" + Valor(ATitulo.ValorAbatimento, 13, "Valor do abatimento") : Zeros(22);
    r += tipoSacado + (varianteA ? "0" : " ") + Esq(docSacado, 14, '0') + SemAcento(sacado.NomeSacado, 40);
    if (varianteA) {
        r += SemAcento(sacado.Logradouro + "," + sacado.Numero + "," + sacado.Bairro + "," + sacado.Cidade + "," + sacado.UF, 40) +
             "00000" + "000000" + " " + CampoTexto(OnlyNumber(sacado.CEP), 8) + "00000" +
             (avalista.CNPJCPF.empty() ? Brancos(14) : Esq(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 14, '0')) +
             SemAcento(avalista.NomeAvalista, 41);
    } else {
        r += SemAcento(sacado.Logradouro + "," + sacado.Numero + "," + sacado.Bairro, 40) + "00000" + "000000" + " " +
             CampoTexto(OnlyNumber(sacado.CEP), 8) + SemAcento(sacado.Cidade, 25) + CampoTexto(sacado.UF, 2) + "00000" +
             Brancos(28);
    }
    ATitulo.EspecieDoc = especie;
    ATitulo.SetCodigoMora(mora);
    Adicionar(aRemessa, r);

    if (ATitulo.Mensagem.Count() >= 1 && tipo != TREVuTipoOcorrencia::toRemessaBaixar) {
        std::string m = "2" + Brancos(11) + CampoNumero(nn, 9, "Nosso número");
        for (int i = 0; i < 4; ++i) m += Linha(ATitulo.Mensagem, i, 80);
        Adicionar(aRemessa, m + sn10 + Brancos(43));
    }
    for (int bloco = 0; bloco < 2 && ATitulo.Emissao().Informativo.Count() > bloco * 4; ++bloco) {
        std::string inf = "5E" + CampoNumero(cedente.CodigoCedente, 5, "Código do beneficiário") +
                          (varianteA ? sn10 : CampoNumero(nn, 10, "Nosso número")) + " " + (bloco == 0 ? variante : "A");
        for (int i = bloco * 4; i < bloco * 4 + 4; ++i)
            inf += sicredi::Numero(i + 1, 2, "Linha do informativo") + Linha(ATitulo.Emissao().Informativo, i, 80);
        Adicionar(aRemessa, inf + Brancos(47));
    }
    const bool comAvalista = !Trim(avalista.NomeAvalista).empty() && !Trim(avalista.CNPJCPF).empty() &&
                             !Trim(avalista.Logradouro).empty() && !Trim(avalista.CEP).empty() &&
                             !Trim(avalista.UF).empty() && !Trim(avalista.Cidade).empty();
    // The guarantor's CEP goes in as digits: "92000-000" as stored would lose its last digit.
    if (comAvalista)
        Adicionar(aRemessa, "6" + PadLeft(nn, 15) + sn10 + "00000" + Esq(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 14, '0') +
                                SemAcento(avalista.NomeAvalista, 41) +
                                SemAcento(avalista.Logradouro + "," + avalista.Numero + "," + avalista.Bairro + "," +
                                              avalista.Complemento,
                                          45) +
                                SemAcento(avalista.Cidade, 20) + CampoTexto(OnlyNumber(avalista.CEP), 8) + CampoTexto(avalista.UF, 2) +
                                Brancos(233));
    if (ATitulo.Emissao().ValorDesconto2 > Currency() && DataDefinida(ATitulo.Emissao().DataDesconto2))
        Adicionar(aRemessa, "7" + PadLeft(nn, 15) + sn10 + Esq(docSacado, 14, '0') +
                                Esq(LetrasEDigitosMaiusculos(avalista.CNPJCPF), 14, '0') +
                                Data6OuZeros(ATitulo.Emissao().DataDesconto2) +
                                Valor(ATitulo.Emissao().ValorDesconto2, 13, "Valor do segundo desconto") + "000000" +
                                Zeros(13) + Brancos(302));
    if (pix)
        Adicionar(aRemessa, "8" + PadRight(nn, 15) + " H" + Brancos(12) + sn10 + Esq(ATitulo.QrCode().txId, 35, ' ') +
                                Brancos(319));
}

void TREVuBancoSicredi::GerarRegistroTrailler400(TStringList& aRemessa) {
    Adicionar(aRemessa, "91748" + CampoNumero(Cedente().CodigoCedente, 5, "Código do beneficiário") + Brancos(384));
}

void TREVuBancoSicredi::LerRetorno400(TStringList& ARetorno) {
    TREVuBoleto& boleto = Boleto();
    if (ARetorno.Count() == 0) throw EREVuBoleto(boleto.NomeArqRetorno + " está vazio");
    const TRegistroRetorno header(ARetorno, 0);
    if (StrToIntDef(Campo(header, 77, 3), -1) != m_numero)
        throw Exception(boleto.NomeArqRetorno + " não é um arquivo de retorno do " + m_nome);

    const std::string documento = Trim(Campo(header, 32, 14));
    const std::string codigo = Trim(Campo(header, 27, 5));
    boleto.NumeroArquivo = static_cast<int>(header.Numero(111, 7, "número do arquivo"));
    boleto.DataArquivo = header.DataPartes(101, 99, 95, 4, "data do arquivo");

    TREVuCedente& cedente = Cedente();
    if (!boleto.LeCedenteRetorno && codigo != OnlyNumber(cedente.CodigoCedente))
        throw Exception("Agencia\\Conta do arquivo inválido");

    TREVuPessoa tipo = TREVuPessoa::pJuridica;
    std::string numero = documento;
    if (Copy(numero, 1, 10) != "0000000000" && !ValidarCNPJ(numero).empty()) {
        numero = Copy(numero, 4, 11);
        tipo = TREVuPessoa::pFisica;
    }
    // The beneficiary refuses a document it cannot accept: the file is refused before anything
    // of the beneficiary changes.
    const TREVuPessoa tipoAnterior = cedente.TipoInscricao;
    try {
        cedente.TipoInscricao = tipo;
        cedente.SetCNPJCPF(numero);
    } catch (const EREVuBoleto& e) {
        cedente.TipoInscricao = tipoAnterior;
        throw EREVuBoleto("Beneficiário do arquivo de retorno recusado: " + e.Message());
    }
    cedente.Nome.clear();
    cedente.CodigoCedente = codigo;
    cedente.SetAgencia("");
    cedente.AgenciaDigito.clear();
    cedente.SetConta("");
    cedente.ContaDigito.clear();

    boleto.ListadeBoletos().Clear();
    struct TRestaurar {
        TREVuBancoSicredi& banco;
        ~TRestaurar() { banco.SetTamanhoMaximoNossoNum(5); }
    } restaurar{*this};
    SetTamanhoMaximoNossoNum(9);

    TREVuTitulo* ultimo = nullptr;
    for (int i = 1; i < ARetorno.Count() - 1; ++i) {
        const TRegistroRetorno linha(ARetorno, i);
        const std::string registro = Campo(linha, 1, 1);
        if (registro == "8") {
            if (ultimo) {
                ultimo->QrCode().emv = Campo(linha, 135, 256);
                ultimo->QrCode().txId = Campo(linha, 21, 35);
                ultimo->QrCode().url = Campo(linha, 57, 77);
            }
            continue;
        }
        if (registro != "1") continue;
        TREVuTitulo& titulo = boleto.CriarTituloNaLista();
        ultimo = &titulo;
        titulo.SetCarteira(Campo(linha, 14, 1));
        int motivos = 1;
        if (titulo.Carteira() == "1" || titulo.Carteira() == "A") {
            titulo.SetNossoNumeroRetorno(DefineNossoNumeroRetorno(linha));
            titulo.SetVencimento(linha.Data6(147, "vencimento"));
            static const std::pair<const char*, const char*> kEspecies[] = {
                {"", "OS"}, {"K", "OS"}, {"A", "DMI"}, {"B", "DR"}, {"C", "NP"}, {"D", "NR"},
                {"E", "NS"}, {"G", "RC"}, {"H", "LC"}, {"I", "ND"}, {"J", "DSI"}};
            const std::string letra = Trim(Campo(linha, 175, 1));
            for (const auto& [l, especie] : kEspecies)
                if (letra == l) titulo.EspecieDoc = especie;
            titulo.ValorDespesaCobranca = linha.Valor(176, 13, "despesas de cobrança");
            titulo.ValorOutrasDespesas = linha.Valor(189, 13, "outras despesas");
            motivos = 5;
        } else {
            titulo.SetNossoNumeroRetorno(Campo(linha, 48, 9));
        }
        titulo.SeuNumero = Campo(linha, 117, 10);
        titulo.NumeroDocumento = Campo(linha, 117, 10);
        titulo.SetValorDocumento(linha.Valor(153, 13, "valor do título"));
        titulo.ValorAbatimento = linha.Valor(228, 13, "valor do abatimento");
        titulo.ValorDesconto = linha.Valor(241, 13, "valor do desconto");
        titulo.ValorRecebido = linha.Valor(254, 13, "valor pago");
        titulo.ValorMoraJuros = linha.Valor(267, 13, "juros de mora").ToDouble();
        titulo.ValorOutrosCreditos = linha.Valor(280, 13, "outros créditos");
        const TDateTime credito = linha.DataPartes(335, 333, 329, 4, "data do crédito");
        if (credito.Value() != 0) titulo.DataCredito = credito;

        const int ocorrencia = static_cast<int>(linha.Numero(109, 2, "código de ocorrência"));
        titulo.OcorrenciaOriginal().Tipo = CodOcorrenciaToTipo(ocorrencia);
        titulo.DataOcorrencia = linha.Data6(111, "data da ocorrência");
        if (ocorrencia == 19) {
            const std::string aceito = Campo(linha, 295, 1);
            titulo.MotivoRejeicaoComando.Add(aceito);
            titulo.DescricaoMotivoRejeicaoComando.Add(aceito == "A" ? "A - Aceito" : "D - Desprezado");
        } else {
            for (int m = 0; m < motivos; ++m) {
                const std::string motivo = Campo(linha, 319 + 2 * m, 2);
                if (m > 0 && (motivo == "00" || Trim(motivo).empty())) continue;
                titulo.MotivoRejeicaoComando.Add(motivo);
                titulo.DescricaoMotivoRejeicaoComando.Add(
                    CodMotivoRejeicaoToDescricao(titulo.OcorrenciaOriginal().Tipo, motivo));
            }
        }
    }
}
