#pragma once

#include "devices/posprinter/REVuPosCheques.h"
#include "devices/posprinter/REVuPosPrinterClass.h"
#include "devices/posprinter/REVuPosPrinterHook.h"
#include "devices/posprinter/REVuPosPrinterTypes.h"
#include "devices/transport/REVuDevice.h"
#include "devices/transport/REVuTagProcessor.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TREVuPosPrinter;

// The lines a caller collects before printing them at once. Every change lets the printer print
// the lines when they pass its LinhasBuffer.
class TREVuPosBuffer {
public:
    explicit TREVuPosBuffer(TREVuPosPrinter& owner) : m_owner(owner) {}
    // Appends a line (which may flush the buffer, see TREVuPosPrinter::LinhasBuffer).
    void Add(std::string line);
    void Clear();
    int Count() const noexcept { return static_cast<int>(m_lines.size()); }
    const std::vector<std::string>& Lines() const noexcept { return m_lines; }

private:
    friend class TREVuPosPrinter;
    TREVuPosPrinter& m_owner;
    std::vector<std::string> m_lines;
};

// The non-fiscal receipt printer (ESC/POS and its relatives). It owns its port (Device), one
// command set chosen by Modelo and a tag processor loaded with the printer's formatting tags.
// Callers hand it text (UTF-8) with tags such as "<n>", "</corte>" or "<ean13>...</ean13>"; it
// converts the text to PaginaDeCodigo, turns the tags into command bytes, puts the command set's
// initialisation in front once after each activation and sends the bytes. It also opens the cash
// drawer, cuts, reads status and identity and writes a log. Failures of its own are
// EPosPrinterException; the port's errors (EREVuDeviceError and kinds) pass through, except in
// the status and identity readers. One thread at a time.
class TREVuPosPrinter {
public:
    // An inactive plain-text printer: port time-out 300 ms, code page 850, 48 columns.
    TREVuPosPrinter();
    // Closes the port without logging or calling OnGravarLog; an external command set is left to
    // its owner.
    ~TREVuPosPrinter();
    TREVuPosPrinter(const TREVuPosPrinter&) = delete;
    TREVuPosPrinter& operator=(const TREVuPosPrinter&) = delete;

    // --- Command set and port ---

    TREVuPosPrinterModelo Modelo() const noexcept { return m_modelo; }
    // Deactivates an active printer and puts the model's command set in place. ppExterno takes
    // ModeloExterno and throws EPosPrinterException "Nenhum Modelo Externo atribuído" when there
    // is none (the printer stays deactivated, the previous set stays).
    void SetModelo(TREVuPosPrinterModelo AValue);
    // A command set the caller owns and keeps alive while it is assigned, or null.
    TREVuPosPrinterClass* ModeloExterno() const noexcept { return m_modeloExterno; }
    // A set makes it the current one (Modelo ppExterno, its Configurar called); null goes back to
    // ppTexto. The set must have been made for this printer.
    void SetModeloExterno(TREVuPosPrinterClass* AValue);
    // The current command set.
    TREVuPosPrinterClass& PosPrinter() const noexcept { return *m_posPrinter; }
    const std::string& Porta() const noexcept { return m_device.Porta(); }
    // The device's SetPorta (throws while the device is active).
    void SetPorta(std::string_view value) { m_device.SetPorta(value); }
    TREVuDevice& Device() noexcept { return m_device; }
    // The vendor-library hook of a "DLL" port while one is in use, else null.
    TREVuPosPrinterHook* Hook() const noexcept { return m_hook.get(); }
    // Whether the port can answer: false for file, parallel and spooler ports.
    bool PodeLerDaPorta() const noexcept;

    // --- Settings (public fields, as the program's forms set them) ---

    TREVuPosPaginaCodigo PaginaDeCodigo = TREVuPosPaginaCodigo::pc850;
    int ColunasFonteNormal = 48;
    // Line spacing in dots; 0 is the printer's default.
    uint8_t EspacoEntreLinhas = 0;
    TVERaDEVConfigBarras ConfigBarras;
    TREVuConfigQRCode ConfigQRCode;
    TREVuConfigLogo ConfigLogo;
    TREVuConfigGaveta ConfigGaveta;
    TREVuConfigModoPagina ConfigModoPagina;
    // Lines fed before a cut and by PularLinhas(0).
    int LinhasEntreCupons = 0;
    // Off: the cut tags only feed the lines.
    bool CortaPapel = true;
    TREVuPosTipoCorte TipoCorte = TREVuPosTipoCorte::ctTotal;
    // Buffer prints itself once it holds more lines than this (0 = never).
    int LinhasBuffer = 0;
    // Opens the port for each operation and closes it afterwards.
    bool ControlePorta = false;
    // Reads the status before each Imprimir and refuses to print on a printer in trouble.
    bool VerificarImpressora = false;
    // The log file; empty writes no file.
    std::string ArqLOG;
    // Receives every log line first; setting handled true keeps it out of the file.
    std::function<void(const std::string& ALinha, bool& Tratado)> OnGravarLog;
    // May take over sending; setting handled true means no byte goes to the device.
    std::function<void(const std::string& ACmd, bool& Tratado)> OnEnviarStringDevice;
    // The waits after the drawer pulse and the cut, and the pauses of the cheque wait (tests put
    // a recorder here).
    std::function<void(int AMilissegundos)> Aguardar;
    // Called while a cheque is awaited: with the operation waited for, then with agcSleep at each
    // 50 ms pause, at the end with agcConcluido or agcCancelado. Setting CancelarEspera ends the
    // wait (the cheque is then ejected).
    std::function<void(TREVuPosPrinterStatus AStatus, TREVuPosOperacaoCheque Operacao, bool& CancelarEspera)>
        OnAguardarCheque;

    bool TraduzirTags() const noexcept { return m_tagProcessor.TraduzirTags; }
    void SetTraduzirTags(bool v) noexcept { m_tagProcessor.TraduzirTags = v; }
    bool IgnorarTags() const noexcept { return m_tagProcessor.IgnorarTags; }
    void SetIgnorarTags(bool v) noexcept { m_tagProcessor.IgnorarTags = v; }

    // --- State ---

    bool Ativo() const noexcept { return m_ativo; }
    void SetAtivo(bool value);
    TREVuTagProcessor& TagProcessor() noexcept { return m_tagProcessor; }
    const TStringList& TagsNaoSuportadas() const noexcept { return m_posPrinter->TagsNaoSuportadas; }
    TREVuPosBuffer& Buffer() noexcept { return m_buffer; }
    // The columns of the current font: condensed when ftCondensado is on, else expanded when
    // ftExpandido is, else ColunasFonteNormal.
    int Colunas() const noexcept;
    // trunc(ColunasFonteNormal / the set's ratio).
    int ColunasFonteExpandida() const noexcept;
    int ColunasFonteCondensada() const noexcept;
    // What the tags have told the printer so far (bookkeeping, not the printer's real state).
    TREVuPosFonte FonteStatus{TREVuPosTipoFonte::ftNormal};
    TREVuPosTipoAlinhamento Alinhamento = TREVuPosTipoAlinhamento::alEsquerda;
    bool ModoPagina = false;
    // Whether the initialisation went out since the port was opened.
    bool Inicializada() const noexcept { return m_inicializada; }
    // -2 not read yet, -1 the port cannot answer, 0 no, 1 yes; the first read asks the printer.
    int TemGuilhotina();
    int TemCheque();
    int TemAutenticacao();
    int TemMICR();
    // TemCheque as known now, without asking the printer.
    int TemChequeConhecido() const noexcept { return m_temCheque; }

    // --- Operations ---

    // Logs the activation, opens the port, calls the set's Configurar; Inicializada becomes
    // false. Throws EPosPrinterException for USB-mode ports (no vendor library is installed) and
    // the port's errors. Nothing when active.
    void Ativar();
    // Logs the closing and closes the port (only when active).
    void Desativar();
    // Prints the Buffer's lines and AString: code page, line breaks made PuloDeLinha, tags made
    // commands, sent Copias times. Throws EPosPrinterException "Não está Ativo" when inactive
    // without ControlePorta, "Impressora ..." when VerificarImpressora finds the printer in
    // trouble; the Buffer is emptied even when printing fails.
    void Imprimir(const std::string& AString = {}, bool PulaLinha = false, bool DecodificarTags = true,
                  bool CodificarPagina = true, int Copias = 1);
    // Imprimir(AString, true, true, true, 1).
    void ImprimirLinha(const std::string& AString);
    // Prints a pending Buffer, then sends AString as raw bytes.
    void ImprimirCmd(const std::string& AString);
    // Pulses drawer 1 or 2, then waits 500 ms.
    void AbrirGaveta(int NumGaveta = 1);
    // Cuts (partial or total), then waits 500 ms.
    void CortarPapel(bool Parcial = false);
    // Feeds NumLinhas lines; 0 means LinhasEntreCupons.
    void PularLinhas(int NumLinhas = 0);
    // Sends Zera, forgets the font state, then initialises.
    void Zerar();
    // Sends the initialisation; Inicializada becomes true.
    void Inicializar();
    // Sends Zera and forgets the font state (ftFonteB stays); the next text is initialised.
    void Reset();
    // The printer's status, asked up to Tentativas times until it reads without stErroLeitura;
    // exactly stApenasEscrita on a port that cannot answer. With ConfigGaveta.SinalInvertido the
    // drawer flag is reversed. Never throws for a failed exchange.
    TREVuPosPrinterStatus LerStatusImpressora(int Tentativas = 1);
    // The printer's identity as key=value lines (Fabricante, Firmware, Modelo, Serial,
    // Guilhotina ...). Throws EPosPrinterException "Leitura de Informações não disponível na
    // porta: <type>" on a port that cannot answer.
    std::string LerInfoImpressora();
    // Sends ACmd and reads the answer: up to the byte BytesToRead with WaitForTerminator, else
    // BytesToRead bytes (0: what arrives). ATimeOut 0 is the device's (at least 1500 ms on TCP).
    // A read that times out gives an empty answer; other port errors propagate.
    std::string TxRx(const std::string& ACmd, uint8_t BytesToRead = 1, int ATimeOut = 500, bool WaitForTerminator = false);
    // One line per registered tag (with help when IncluiAjuda).
    void RetornarTags(TStringList& AStringList, bool IncluiAjuda = true);
    // Prints the tag list, condensed and literal, then cuts.
    void ImprimirTags();
    // --- Images, logos and page mode ---

    // True when the trimmed name is not empty, the file exists and it is a 1-bit BMP.
    bool ValidaLogoBmp(const std::string& APathLogo);
    // Prints a 1-bit BMP file; any other file is only logged as invalid.
    void ImprimirImagemArquivo(const std::string& ArquivoBMP);
    // Prints 1-bit BMP bytes. Throws EREVuImage for other bytes.
    void ImprimirImagemStream(const std::string& ABMPStream);
    // Prints a raster image of AWidth × AHeight dots.
    void ImprimirImagemRasterStr(const std::string& ARasterStr, int AWidth, int AHeight);
    // Prints the stored logo; each non-negative argument replaces KeyCode1, KeyCode2, FatorX,
    // FatorY of ConfigLogo for this and later logos.
    void ImprimirLogo(int AKC1 = -1, int AKC2 = -1, int AFatorX = -1, int AFatorY = -1);
    // Stores a picture file (converted by luminosity) or 1-bit BMP bytes as the logo under the
    // key codes (negative: keep ConfigLogo's); the command set's errors pass through.
    void GravarLogoArquivo(const std::string& ArquivoBMP, int AKC1 = -1, int AKC2 = -1);
    void GravarLogoStream(const std::string& ABMPStream, int AKC1 = -1, int AKC2 = -1);
    // Erases the logo under the key codes (negative: keep ConfigLogo's).
    void ApagarLogo(int AKC1 = -1, int AKC2 = -1);
    // The bytes of a "<bmp>" block: "0"/"1" rows, Base64 of a 1-bit BMP, or a file name; empty
    // content gives nothing. Throws as the image routines do.
    std::string ComandoImprimirImagemTag(const std::string& AConteudo);
    // The page-mode tags that set a region (direction, left, top, height, width, the component's
    // line spacing) and send it.
    std::string ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura,
                                           TREVuPosDirecao ADirecao);
    // ALinhas × (EspacoEntreLinhas + 2) dots, a spacing of 0 counted as 60.
    int CalcularAlturaTexto(int ALinhas) const;
    // AAltura / (EspacoEntreLinhas + 2), rounded half to even.
    int CalcularLinhasAltura(int AAltura) const;
    // The height in dots of the alphanumeric QR code of QRCodeData at level M. Throws
    // EPosPrinterException "QRCode muito grande" from 600 characters on.
    int CalcularAlturaQRCodeAlfaNumM(const std::string& QRCodeData) const;

    // --- Cheques ---

    // The bank layouts (loaded on first use).
    TREVuPosCheques& PosCheques() noexcept { return m_posCheques; }
    // Prints a whole cheque in page mode at its bank's layout (BancoPadrao's when it has none):
    // "#1.234,50#", the amount in words between "#", payee, city, day, month name, year, remark.
    // With LerCMC7 on a printer with a band reader it waits for the cheque and takes the bank of
    // the band read (when it reads one). Throws EPosPrinterException "Sem Impressora de Cheques"
    // when the printer has no cheque station, "Erro ao ler coordenadas do Banco: <bank>" when no
    // layout serves. Nothing is printed when the wait is cancelled.
    void ImprimirCheque(int CodBanco, double AValor, TDateTime ADataEmissao, const std::string& AFavorecido,
                        const std::string& ACidade, const std::string& AComplemento, bool LerCMC7 = false,
                        int SegundosEspera = 5);
    // Prints one text at a layout point of the cheque; waits for the cheque when asked.
    void ImprimirTextoCheque(int X, int Y, const std::string& AString, bool AguardaCheque = false,
                             int SegundosEspera = 5);
    // Ejects the cheque and ends a running wait.
    void EjetarCheque();
    // Asks the printer to read the band (the text comes from LeituraCheque). Throws
    // EPosPrinterException "Leitura de Informações não disponível na porta: <type>" or "Sem
    // leitor MICR".
    void LerCMC7(bool AguardaCheque = false);
    // The band the cheque reader read.
    std::string LeituraCheque();

    // Writes a log line: to OnGravarLog, then (unless handled) appended to ArqLOG. With Traduz
    // control bytes are written readably; with AdicionaTempo the line starts with the time.
    void GravarLog(const std::string& AString, bool Traduz = false, bool AdicionaTempo = true);

private:
    friend class TREVuPosBuffer;
    void BufferMudou();
    void RegistrarTags();
    void EnviarStringDevice(std::string AString);
    void SelecionarHook();
    void LiberarHook();
    void IdentificarUSB();
    void ZerarCapacidades() noexcept;
    void LerCapacidades();
    void TraduzirTag(const std::string& ATag, std::string& TagTraduzida);
    void TraduzirTagBloco(const std::string& ATag, const std::string& ConteudoBloco, std::string& BlocoTraduzido);
    void AtualizarFonte(const std::string& ATag);
    std::string TraduzirTagComum(const std::string& ATag);
    std::string TraduzirTagBlocoComum(const std::string& ATag, const std::string& ConteudoBloco, bool& Conhecida);
    void Esperar(int ms);
    bool AguardarCheque(TREVuPosOperacaoCheque Operacao);
    std::string ConfigurarModoPaginaCheque();
    std::string PosicionarTextoCheque(const std::string& ATexto, const TREVuPonto& APonto);
    void DefinirKeyCodes(int AKC1, int AKC2);

    std::unique_ptr<TREVuPosPrinterHook> m_hook;
    std::string m_hookMarca;
    TREVuDevice m_device;
    TREVuTagProcessor m_tagProcessor;
    TREVuPosBuffer m_buffer{*this};
    TREVuPosCheques m_posCheques;
    bool m_cancelarEsperaCheque = false;
    std::unique_ptr<TREVuPosPrinterClass> m_owned;
    TREVuPosPrinterClass* m_posPrinter = nullptr;
    TREVuPosPrinterClass* m_modeloExterno = nullptr;
    TREVuPosPrinterModelo m_modelo = TREVuPosPrinterModelo::ppTexto;
    bool m_ativo = false;
    bool m_inicializada = false;
    bool m_esvaziandoBuffer = false;
    int m_temGuilhotina = -2, m_temCheque = -2, m_temAutenticacao = -2, m_temMICR = -2;
};
